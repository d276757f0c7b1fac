#pragma once

class LevelEnds;
class Scene;
struct StoryRoles;

/// Hands every story object of a built gameplay scene its part in the level being played (the rifle
/// lying in the world and its scope, the water, the radio, the bonfire, the hut's decor, the creature's
/// lamp) and what ends the level (`ends`, the level session) to those that end it (these and the whistle,
/// the finish point and the dummy lamp), and to every story object the scene's services (hints, lines,
/// fade, audio, clips, the gameplay handler; a missing one is a logged error). The one place that tells
/// story objects what they are in a level and what they work with; they never read the level nor look
/// managers up.
void CastStoryRoles(Scene& scene, const StoryRoles& roles, LevelEnds& ends);
