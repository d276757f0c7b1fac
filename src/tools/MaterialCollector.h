#pragma once

#include <memory>
#include <string>
#include <vector>

class Material;
class SceneObject;

/// The shared materials of every active renderer on an object and below it, in hierarchy order and slot
/// order, each once in first-seen order. An empty slot (a renderer without a material) is kept once as
/// nullptr when `withEmpty`, else skipped.
std::vector<std::shared_ptr<Material>> CollectMaterials(SceneObject& root, bool withEmpty);
/// The non-empty materials whose shader name is exactly `shaderName`.
std::vector<std::shared_ptr<Material>> CollectByShader(SceneObject& root, const std::string& shaderName);
/// Logs the error for an empty slot met under `root`.
void LogEmptySlot(const SceneObject& root);
/// The common listing command: logs each entry's shader name (an error for an empty slot), then
/// "N Materials Found!"; returns the collection, empty slots included.
std::vector<std::shared_ptr<Material>> LogShadersName(SceneObject& root);
