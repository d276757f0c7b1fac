#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class SceneObject;

/// The material tools' context-menu commands by item name ("GetShadersName", "ConvertShader",
/// "ConvertSpecificShaderColor", "ChangeAllShaderColors", "InstanceMatByName",
/// "EnableInstancingOfAllChildMats"), for the authoring command line. A command puts its tool on the object
/// (with the tool's initial fields, then `fields`), runs it, and writes the shared materials it changed to
/// the materials file, so the change is there in the next run.
namespace MaterialTools {
using Fields = std::map<std::string, std::string>;
using Command = std::function<void(SceneObject&)>;

/// The item names, in menu order.
std::vector<std::string> Names();
/// The command named `item` with the tool's initial fields; empty for an unknown name.
Command Find(const std::string& item);
/// Runs `item` on `object` with `fields` set first ("toShader" -> "Unlit", "newColor" -> "#RRGGBB" or
/// "#RRGGBBAA", "gpuInstancing" -> "true"). False (logged) for an unknown command, field or value, and
/// when the materials file could not be written.
bool Run(SceneObject& object, const std::string& item, const Fields& fields = {});
} // namespace MaterialTools
