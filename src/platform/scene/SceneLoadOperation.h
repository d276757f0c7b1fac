#pragma once

#include <string>

/// A scene loading in the background. Building finishes at progress 0.9; the scene replaces the
/// loaded ones at the next load point after `allowSceneActivation` is set, then `isDone` is true.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    /// Set when the load could not happen (unknown scene, or replaced by another load).
    bool failed = false;
};
