/*
 * Turns the loaded scenes into comparable text and reports how two such snapshots differ. Take
 * walks the scenes and lets Describe format one object at a time; Since then pairs the two lists
 * by object address and compares the formatted strings, not the floats. Paths serve as labels in
 * the report and play no part in the pairing, so a renamed object still matches itself.
 */
#include "app/SceneChanges.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

namespace {
// Four decimals, trailing zeros dropped, no "-0".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
    // The point stops the erase, so whole numbers keep their own zeros: 10 goes "10.0000", "10.",
    // "10". A tiny -0.00001 goes "-0.0000", "-0.", "-0" and ends as "0".
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Numbers(std::initializer_list<float> values) {
    std::string s = "(";
    for (float v : values) s += (s.size() > 1 ? ", " : "") + Number(v);
    return s + ")";
}
} // namespace

SceneChanges::ObjectState SceneChanges::Describe(const SceneObject& object) {
    ObjectState state{&object, object.Path(), {}};
    const Transform& t = object.GetTransform();
    Vector3 p = t.LocalPosition(), r = t.LocalEulerAngles(), s = t.LocalScale();
    state.fields = {{"active", object.ActiveSelf() ? "true" : "false"},
                    {"localPosition", Numbers({p.x, p.y, p.z})},
                    {"localRotation", Numbers({r.x, r.y, r.z})},
                    {"localScale", Numbers({s.x, s.y, s.z})}};
    // These fields exist just for objects with the component, and Since skips a field that one of
    // the two snapshots lacks.
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        Vector2 a = rect->AnchoredPosition(), d = rect->SizeDelta();
        state.fields.emplace_back("anchoredPosition", Numbers({a.x, a.y}));
        state.fields.emplace_back("sizeDelta", Numbers({d.x, d.y}));
    }
    if (const Text* text = object.GetComponent<Text>()) state.fields.emplace_back("fontSize", std::to_string(text->FontSize()));
    return state;
}

SceneChanges SceneChanges::Take(Engine& engine) {
    SceneChanges snapshot;
    for (Scene* scene : engine.Scenes().LoadedScenes())
        for (const auto& object : scene->Objects()) snapshot.m_objects.push_back(Describe(*object));
    return snapshot;
}

std::vector<std::string> SceneChanges::Since(const SceneChanges& before) const {
    std::unordered_map<const SceneObject*, const ObjectState*> earlier;
    for (const ObjectState& state : before.m_objects) earlier[state.object] = &state;
    std::vector<std::string> lines;
    for (const ObjectState& now : m_objects) {
        auto found = earlier.find(now.object);
        if (found == earlier.end()) {
            lines.push_back(now.path + ": added");
            continue;
        }
        const ObjectState& then = *found->second;
        // Matched objects leave the map, so what remains after this loop is what went away.
        earlier.erase(found);
        for (const auto& [field, value] : now.fields)
            for (const auto& [oldField, oldValue] : then.fields)
                if (std::string_view(field) == oldField && value != oldValue)
                    lines.push_back(now.path + ": " + field + " " + oldValue + " -> " + value);
    }
    // Walks the old list rather than the map, whose order is unspecified, so removals come out in
    // scene order.
    for (const ObjectState& state : before.m_objects)
        if (earlier.count(state.object)) lines.push_back(state.path + ": removed");
    return lines;
}
