#pragma once

#include <functional>

class MeshRenderer;
class SceneObject;

/// Calls `visit` for the mesh renderer of `root` and of every descendant, in hierarchy order (parents
/// first, children by index), skipping inactive objects and everything below them. For tools and scene
/// loading, not for frames.
void ForEachActiveRenderer(SceneObject& root, const std::function<void(MeshRenderer&)>& visit);
