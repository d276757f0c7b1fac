#pragma once

/// Layer of everything the player's interaction ray and story trigger volumes look for.
constexpr int kInteractionLayer = 8;
