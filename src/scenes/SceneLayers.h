#pragma once

/// Layer of everything the player's interaction ray and story trigger volumes look for.
constexpr int kInteractionLayer = 8;

/// Layer of the models held in the player's hands; the scope's view leaves it out.
constexpr int kHeldItemLayer = 9;
