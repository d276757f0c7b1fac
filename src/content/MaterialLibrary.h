#pragma once

#include "platform/math/Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Engine;
class Material;
class Scene;

/// The shared materials' saved changes: a small JSON file (src/content/materials.json in the repository,
/// or WICKMAW_MATERIALS_FILE) mapping a material's name to its shader, main colour and GPU instancing.
/// Read once when first asked for, applied to every scene as it is built; the material tools write it, so
/// their changes are there in the next run. An engine asset.
class MaterialLibrary {
public:
    struct Look {
        std::string shader;
        Color color;
        bool instancing = false;
    };

    static constexpr size_t kMaxFileBytes = 64 * 1024;

    static MaterialLibrary& Of(Engine& engine);
    /// WICKMAW_MATERIALS_FILE, else the repository's src/content/materials.json.
    static std::string DefaultPath();

    /// Reads `path` (once per library unless `reload`); a missing file means no changes, a bad one is
    /// logged and ignored.
    void Load(const std::string& path, bool reload = false);
    const std::string& Path() const { return m_path; }
    const std::map<std::string, Look>& Looks() const { return m_looks; }

    /// Gives every material of the scene's renderers its saved look (each material once).
    void Apply(Scene& scene) const;
    /// Records the current look of `materials` (empty slots skipped) and writes the file. False (logged)
    /// when it cannot be written.
    bool Save(const std::vector<std::shared_ptr<Material>>& materials);

private:
    bool Write() const;

    std::string m_path;
    bool m_loaded = false;
    std::map<std::string, Look> m_looks;
};
