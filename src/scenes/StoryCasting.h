#pragma once

struct StoryRoles;
class Scene;

/// Hands every story object of a built gameplay scene its part in the level being played (the rifle
/// lying in the world and its scope, the water, the radio, the bonfire, the hut's decor, the creature's
/// lamp). The one place that tells story objects what they are in a level; they never read the level.
void CastStoryRoles(Scene& scene, const StoryRoles& roles);
