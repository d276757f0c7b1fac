#pragma once

/// The menus' click sound: the UI click, one-shot, at a quarter volume. Nothing without an audio manager.
void PlayMenuClick();
