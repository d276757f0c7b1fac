#pragma once

class Scene;
struct DesertWorld;

/// The desert's sound space: the rooms of the house and the hut, the reverb that follows the listener
/// into them, and the sounds placed around the player: gusts on windy days, far-off calls at night.
void BuildSoundSpace(Scene& scene, const DesertWorld& world, int level);
