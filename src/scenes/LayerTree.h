#pragma once

class SceneObject;

/// Puts `object` and everything under it on `layer`.
void SetLayerInTree(SceneObject& object, int layer);
