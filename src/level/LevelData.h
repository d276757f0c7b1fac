#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;
class TimelineDirector;

/// One level's scene references, all authored; any may be left empty.
class LevelData : public Component {
public:
    /// Where the player starts: the player's object takes this object's world position and rotation.
    Ref<SceneObject> SpawnPoint;
    /// Parent of the level's props and story objects; inactive until the level starts.
    Ref<SceneObject> Props;
    /// The opening cut-scene, played when its object is activated; empty means none.
    Ref<TimelineDirector> startingCutCam;
};
