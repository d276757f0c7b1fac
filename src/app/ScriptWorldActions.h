#pragma once

#include "platform/math/Vector3.h"

#include <string>

class Engine;
class ScriptedInput;
class SceneObject;
class Selectable;

/// The script actions that drive the player in the world: aim at an object or along a direction,
/// teleport next to an object, walk to it over the navigation mesh, click a UI button or toggle, set a
/// slider, call a listed game method, activate an object. Each returns false (logged) when the named
/// object, the player or the button is missing.
/// Objects are named by their path from the scene root or by their name; when several objects share a
/// name, the one of them that is active in the hierarchy is meant.
class ScriptWorldActions {
public:
    enum class WalkState { Walking, Arrived, Failed };

    ScriptWorldActions(Engine& engine, ScriptedInput& input) : m_engine(engine), m_input(input) {}

    /// Turns the player's body (yaw) and camera (pitch) to face the object's position.
    bool Aim(const std::string& object);
    /// Turns the player's body (yaw) and camera (pitch) to look along the world `direction`.
    bool FaceAlong(const Vector3& direction);
    /// Calls a game method listed in ScriptCalls on the object.
    bool Call(const std::string& object, const std::string& method);
    /// The object named `name` (see above); nullptr when there is none, or several active ones.
    SceneObject* Resolve(const std::string& name) { return Resolve(m_engine, name); }
    static SceneObject* Resolve(Engine& engine, const std::string& name);
    bool Teleport(const std::string& object, const Vector3& offset);
    /// Activates the object (as a scene event would bring back something that went away).
    bool Activate(const std::string& object);
    /// Puts the gameplay scene in its day (or night) look: light, sky, fog, ambient, grade and post effects,
    /// as a level of that time of day starts with. The level itself, its sounds and story stay.
    bool SetDaylight(bool day);
    /// Presses the Button, or flips the Toggle, on the object at `path`, and writes a "click" trace event
    /// (path, accepted: false when the control is not interactable, which then does nothing); false (logged)
    /// when the control is not shown, as a player could not reach it.
    bool Click(const std::string& path);
    /// Sets the Slider on the object at `path` to `value`, traced like a click.
    bool SetValue(const std::string& path, float value);

    /// Starts walking toward the object; Walk() then steers once per frame until within `stopAt` units
    /// (measured on the ground plane), jumping when caught on a ledge.
    bool BeginWalk(const std::string& object, float stopAt);
    WalkState Walk();
    void EndWalk();

private:
    SceneObject* Player(const char* action);
    SceneObject* Target(const std::string& name, const char* action);
    static bool Shown(const Selectable& control, const std::string& path, const char* action);
    void Face(SceneObject& player, const Vector3& point, bool pitchCamera);
    Vector3 NextCorner(const Vector3& from);
    /// Presses Jump for a frame when the walk has made no headway for a while.
    void JumpWhenStuck(const Vector3& at);

    Engine& m_engine;
    ScriptedInput& m_input;
    std::string m_walkTarget;
    float m_stopAt = 1.0f;
    double m_lastPlan = -1.0;
    Vector3 m_corner;
    double m_progressAt = -1.0;
    Vector3 m_progressFrom;
    bool m_jumping = false;
};
