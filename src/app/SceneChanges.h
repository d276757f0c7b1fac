#pragma once

#include <string>
#include <utility>
#include <vector>

class Engine;
class SceneObject;

/// A snapshot of what authoring can change in the loaded scenes (every object, inactive ones too: its
/// activity, local position, rotation and scale, UI rectangle and text size), to compare with a
/// later one. Values are kept as the text they print as, so float noise below the shown digits is no
/// change. Objects are told apart by address: compare snapshots taken within one frame.
class SceneChanges {
public:
    static SceneChanges Take(Engine& engine);
    /// "Path: field before -> after" for every value that differs from `before`, in scene order, and
    /// "Path: added" / "Path: removed" for objects that came or went.
    std::vector<std::string> Since(const SceneChanges& before) const;

private:
    struct ObjectState {
        const SceneObject* object = nullptr;
        std::string path;
        std::vector<std::pair<const char*, std::string>> fields;
    };
    static ObjectState Describe(const SceneObject& object);

    std::vector<ObjectState> m_objects;
};
