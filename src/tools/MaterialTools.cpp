/*
 * Runs a material tool's command on an object, chosen by its menu name. Run finds the name in
 * kRows, sets the given fields on the tool components, notes how the materials look, calls the
 * row's function, then saves the materials whose look differs. The field values live on the
 * components, so they have to be set before the command reads them, and the looks have to be taken
 * before it changes them. A row marked as changing nothing skips the comparison and the saving.
 */
#include "tools/MaterialTools.h"

#include "content/MaterialLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tools/ChangeShader.h"
#include "tools/ChangeShaderColor.h"
#include "tools/EnableInstancing.h"
#include "tools/MaterialCollector.h"

#include <cstdio>

namespace MaterialTools {
namespace {
template <class Tool>
Tool& ToolOn(SceneObject& object) {
    // Reusing a tool already on the object is what carries the values from SetField to the
    // command, which looks the same component up again. Such a tool keeps its current fields; a
    // new one starts from its declared initial values.
    Tool* tool = object.GetComponent<Tool>();
    return tool ? *tool : object.AddComponent<Tool>();
}

bool ReadColor(const std::string& text, Color& out) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    int used = 0;
    // %n counts the characters read, and the text passes only when that equals its length.
    // "#FF8000" gives 255, 128, 0 with alpha left at 255; "#11223g" yields three numbers but stops
    // after 6 of its 7 characters and is refused.
    const bool rgb = text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3;
    const bool rgba = text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4;
    if ((!rgb && !rgba) || used != int(text.size())) return false;
    out = Color::FromBytes(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
    return true;
}

bool ReadBool(const std::string& text, bool& out) {
    // The match is exact: "True" or "1" is refused and leaves `out` as it was.
    if (text != "true" && text != "false") return false;
    out = text == "true";
    return true;
}

// Sets one tool field from its text; false for a field the tools do not have or a value it cannot take.
bool SetField(SceneObject& object, const std::string& name, const std::string& value) {
    // The comma operator does the assignment first and then makes the function return true.
    if (name == "fromShader") return ToolOn<ChangeShader>(object).fromShader = value, true;
    if (name == "toShader") return ToolOn<ChangeShader>(object).toShader = value, true;
    if (name == "specificShader") return ToolOn<ChangeShaderColor>(object).specificShader = value, true;
    if (name == "newColor") return ReadColor(value, ToolOn<ChangeShaderColor>(object).newColor);
    if (name == "shaderName") return ToolOn<EnableInstancing>(object).shaderName = value, true;
    if (name == "gpuInstancing") return ReadBool(value, ToolOn<EnableInstancing>(object).gpuInstancing);
    return false;
}

struct Snapshot {
    std::shared_ptr<Material> material;
    std::string shader;
    Color color;
    bool instancing;
};

// Leaves empty slots out, so SaveChanged can dereference each snapshot's material. Shader, colour
// and instancing are copied because the command alters the shared material itself.
std::vector<Snapshot> Looks(SceneObject& object) {
    std::vector<Snapshot> looks;
    for (const std::shared_ptr<Material>& m : CollectMaterials(object, false))
        looks.push_back({m, m->ShaderName(), m->MainColor(), m->EnableInstancing()});
    return looks;
}

// Writes the materials whose look the command changed, so the file holds only changes. False (logged)
// when the file could not be written.
bool SaveChanged(SceneObject& object, const std::vector<Snapshot>& before) {
    std::vector<std::shared_ptr<Material>> changed;
    for (const Snapshot& was : before)
        if (was.shader != was.material->ShaderName() || !(was.color == was.material->MainColor()) ||
            was.instancing != was.material->EnableInstancing())
            changed.push_back(was.material);
    // With nothing changed, the library is not called and the result is true.
    return changed.empty() || MaterialLibrary::Of(object.GetScene().GetEngine()).Save(changed);
}

struct Row {
    const char* item;
    bool changesMaterials;
    void (*run)(SceneObject&);
};

// Names returns the items in this order. The lambdas capture nothing, which lets them convert to
// plain function pointers.
const Row kRows[] = {
    {"GetShadersName", false, [](SceneObject& o) { ToolOn<ChangeShader>(o).GetShadersName(); }},
    {"ConvertShader", true, [](SceneObject& o) { ToolOn<ChangeShader>(o).ConvertShader(); }},
    {"ConvertSpecificShaderColor", true,
     [](SceneObject& o) { ToolOn<ChangeShaderColor>(o).ConvertSpecificShaderColor(); }},
    {"ChangeAllShaderColors", true, [](SceneObject& o) { ToolOn<ChangeShaderColor>(o).ChangeAllShaderColors(); }},
    {"InstanceMatByName", true, [](SceneObject& o) { ToolOn<EnableInstancing>(o).InstanceMatByName(); }},
    {"EnableInstancingOfAllChildMats", true,
     [](SceneObject& o) { ToolOn<EnableInstancing>(o).EnableInstancingChildMats(); }},
};

const Row* RowOf(const std::string& item) {
    for (const Row& row : kRows)
        if (item == row.item) return &row;
    return nullptr;
}
} // namespace

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Row& row : kRows) names.push_back(row.item);
    return names;
}

Command Find(const std::string& item) {
    if (!RowOf(item)) return {};
    // Captures a copy of the name, since the command may outlive the caller's string. It runs
    // without fields and drops Run's result.
    return [item](SceneObject& object) { Run(object, item); };
}

bool Run(SceneObject& object, const std::string& item, const Fields& fields) {
    const Row* row = RowOf(item);
    if (!row) {
        Log::Error("Author: no command " + item);
        return false;
    }
    // The map hands the fields over in name order. A refused one ends the run before the command,
    // but those ahead of it stay set on their tools.
    for (const auto& [name, value] : fields) {
        if (!SetField(object, name, value)) {
            Log::Error("Author: the field " + name + " cannot be set to \"" + value + "\"");
            return false;
        }
    }
    const std::vector<Snapshot> before = Looks(object);
    row->run(object);
    return !row->changesMaterials || SaveChanged(object, before);
}
} // namespace MaterialTools
