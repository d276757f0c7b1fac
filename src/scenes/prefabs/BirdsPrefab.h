#pragma once

class Scene;
class SceneObject;

/// Level 4's hunt under `props`: "BirdsController" with a flock of five birds ("FlyingBird", calling now and
/// then) circling high over the dunes south-east of the camp, within rifle range of it, along three roaming
/// loops ("RoamingPath1" to 3), three escape paths out over the far dunes ("FleePath1" to 3), and the dead
/// bird ("PickupBird" on the interaction layer) that drops to the ground where a bird was hit.
SceneObject& BuildBirds(Scene& scene, SceneObject& props);
