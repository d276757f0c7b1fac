/*
 * Keeps a table from material name to shader, colour and instancing, and copies it onto the
 * materials that a scene's active renderers use. Of returns the engine's library with the default
 * file loaded; Apply then only reads the table, matching by name. Save updates the table from live
 * materials and rewrites the whole file. It writes to the path that the latest effective Load
 * recorded, so a Load has to come before it.
 */
#include "content/MaterialLibrary.h"

#include "platform/files/FileReplacer.h"
#include "platform/files/RegularFile.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/ActiveRenderers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <cstdlib>
#include <set>

#ifndef WICKMAW_CONTENT_DIR
#define WICKMAW_CONTENT_DIR "src/content"
#endif

namespace {
// Takes exactly four numbers, in the order r, g, b, a. A null `value`, as for an absent member,
// gives nullopt like a malformed one.
std::optional<Color> ReadColor(const JsonValue* value) {
    if (!value || !value->IsArray() || value->Size() != 4) return std::nullopt;
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!value->At(i).IsNumber()) return std::nullopt;
        c[i] = value->At(i).AsFloat();
    }
    return Color(c[0], c[1], c[2], c[3]);
}
} // namespace

MaterialLibrary& MaterialLibrary::Of(Engine& engine) {
    MaterialLibrary& library = engine.Assets().Get<MaterialLibrary>();
    library.Load(DefaultPath());
    return library;
}

std::string MaterialLibrary::DefaultPath() {
    const char* fromEnvironment = std::getenv("WICKMAW_MATERIALS_FILE");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return std::string(WICKMAW_CONTENT_DIR) + "/materials.json";
}

void MaterialLibrary::Load(const std::string& path, bool reload) {
    if (m_loaded && !reload) return;
    // Set before the file is read, so a missing or bad file also counts as loaded and later calls
    // to Of do not try it again.
    m_loaded = true;
    m_path = path;
    // Emptied before reading: a reload that fails leaves no looks, not the previous ones.
    m_looks.clear();
    RegularFile::Contents file = RegularFile::Read(path, kMaxFileBytes);
    if (file.outcome == RegularFile::Outcome::Missing) return;
    if (file.outcome != RegularFile::Outcome::Read) {
        Log::Warning("Materials: " + path + " " + file.problem + "; ignored");
        return;
    }
    std::optional<JsonValue> document = JsonValue::Parse(file.text);
    const JsonValue* materials = document ? document->Member("materials") : nullptr;
    if (!materials || !materials->IsObject()) {
        Log::Warning("Materials: " + path + " is not a materials file; ignored");
        return;
    }
    for (size_t i = 0; i < materials->Size(); ++i) {
        const JsonValue& entry = materials->At(i);
        Look look;
        std::optional<Color> color = ReadColor(entry.Member("color"));
        // An entry counts whole or not at all. `look` is local until every field has been read, so
        // a failure on the last one leaves nothing behind in the table.
        if (!entry.Read("shader", look.shader) || !Material::IsKnownShader(look.shader) || !color ||
            !entry.Read("instancing", look.instancing)) {
            Log::Warning("Materials: the entry \"" + materials->Keys()[i] + "\" in " + path + " is not used");
            continue;
        }
        look.color = *color;
        m_looks[materials->Keys()[i]] = look;
    }
}

void MaterialLibrary::Apply(Scene& scene) const {
    if (m_looks.empty()) return;
    std::set<Material*> done;
    for (SceneObject* root : scene.RootObjects())
        ForEachActiveRenderer(*root, [&](MeshRenderer& renderer) {
            Material* material = renderer.GetMaterial().get();
            // insert reports false for a material already seen, so one shared by twenty renderers
            // is looked up and set once.
            if (!material || !done.insert(material).second) return;
            auto it = m_looks.find(material->Name());
            if (it == m_looks.end()) return;
            material->SetShaderName(it->second.shader);
            material->SetColor(it->second.color);
            material->SetEnableInstancing(it->second.instancing);
        });
}

bool MaterialLibrary::Save(const std::vector<std::shared_ptr<Material>>& materials) {
    // Entries for other names stay as they were. If two materials share a name, the later one in
    // the list wins.
    for (const std::shared_ptr<Material>& material : materials)
        if (material) m_looks[material->Name()] = {material->ShaderName(), material->MainColor(), material->EnableInstancing()};
    return Write();
}

bool MaterialLibrary::Write() const {
    JsonValue list = JsonValue::Object();
    for (const auto& [name, look] : m_looks) {
        JsonValue color = JsonValue::Array();
        // The order must match the one ReadColor expects.
        for (float c : {look.color.r, look.color.g, look.color.b, look.color.a}) color.Push(c);
        JsonValue entry = JsonValue::Object();
        entry.Set("shader", look.shader).Set("color", color).Set("instancing", look.instancing);
        list.Set(name, entry);
    }
    JsonValue document = JsonValue::Object();
    document.Set("materials", list);
    std::string error;
    if (FileReplacer::Write(m_path, document.Dump(2) + "\n", error)) return true;
    Log::Error("Materials: " + m_path + " could not be written (" + error + ")");
    return false;
}
