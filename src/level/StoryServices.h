#pragma once

#include "platform/scene/Ref.h"

class AudioClipSources;
class AudioManager;
class CameraFadeX;
class GamePlayHandler;
class HintManager;
class SubtitleManager;

/// What a story object works with besides the level's end: the hints, the subtitles, the gameplay handler
/// (the player and the hands), the screen fade, the sound effects and the named clips. The gameplay scene
/// hands each object its set when it is built; an object built without one (a test fixture) simply does
/// without what is empty.
struct StoryServices {
    Ref<HintManager> hints;
    Ref<SubtitleManager> lines;
    Ref<GamePlayHandler> gameplay;
    Ref<CameraFadeX> fade;
    Ref<AudioManager> audio;
    Ref<AudioClipSources> clips;
};
