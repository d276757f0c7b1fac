/*
 * Carries out the script actions that touch the game world: finding objects by name, turning and
 * moving the player, and working controls. Most actions finish within the call and return false
 * when they cannot be done, usually after logging why. Walking takes many frames: BeginWalk stores
 * the target, Walk is then called once a frame to steer and hold the forward axis, and EndWalk
 * lets the inputs go. The walk keeps the target's name and looks it up anew each frame, so an
 * object that disappears midway ends the walk as failed.
 */
#include "app/ScriptWorldActions.h"

#include "app/ScriptCalls.h"
#include "core/GameData.h"
#include "level/EnvironmentHandler.h"
#include "level/GameplayPostEffects.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerLook.h"

#include <cmath>

namespace {
// A path is planned again this often while walking (unscaled seconds).
constexpr double kReplanSeconds = 0.5;
// A path corner closer than this counts as reached.
constexpr float kCornerReached = 0.6f;
// A walker that has got no further than this in this long is caught on a ledge and jumps, as a player would.
constexpr double kStuckSeconds = 0.5;
constexpr float kStuckDistance = 0.1f;

// Height is left out, so a target on a rise or a corner slightly below the player's origin can
// still be reached.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}
} // namespace

SceneObject* ScriptWorldActions::Player(const char* action) {
    SceneObject* player = m_engine.FindWithTag("Player");
    if (!player) Log::Error(std::string("Script: '") + action + "' needs the player, and there is none");
    return player;
}

// A name with a slash is taken as a path. A bare name must be unique among the loaded scenes, or
// unique among the active objects: of two objects named "Door" with one active, the active one is
// returned; with both active or both inactive the result is null and a warning. A single match is
// returned even when it is inactive, which lets "activate" find it.
SceneObject* ScriptWorldActions::Resolve(Engine& engine, const std::string& name) {
    if (name.find('/') != std::string::npos) return engine.Find(name);
    std::vector<SceneObject*> named, active;
    for (Scene* scene : engine.Scenes().LoadedScenes())
        for (auto& o : scene->Objects()) {
            if (o->Name() != name || o->IsDestroyPending()) continue;
            named.push_back(o.get());
            if (o->ActiveInHierarchy()) active.push_back(o.get());
        }
    if (named.size() == 1) return named.front();
    if (active.size() == 1) return active.front();
    if (!named.empty())
        Log::Warning("Script: " + std::to_string(active.size()) + " active objects are named '" + name +
                     "'; use its path");
    return nullptr;
}

SceneObject* ScriptWorldActions::Target(const std::string& name, const char* action) {
    SceneObject* target = Resolve(name);
    if (!target) Log::Error(std::string("Script: '") + action + "': no object named '" + name + "'");
    return target;
}

// The turn is split in two: the body takes the yaw and the camera the pitch, so the body stays
// upright. Angles are measured from the camera's position, or the body's when there is no camera.
void ScriptWorldActions::Face(SceneObject& player, const Vector3& point, bool pitchCamera) {
    Transform& body = player.GetTransform();
    Camera* camera = player.GetComponentInChildren<Camera>();
    Vector3 eye = camera ? camera->GetTransform().Position() : body.Position();
    Vector3 d = point - eye;
    // Yaw is counted from +z towards +x: a point straight along +x gives 90 degrees, one along +z
    // gives 0.
    float yaw = std::atan2(d.x, d.z) * Mathf::kRad2Deg;
    body.SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    if (camera && pitchCamera) {
        // The sign is flipped because looking up is a negative pitch: a point as far above the eye
        // as it is ahead gives -45 degrees.
        float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::kRad2Deg;
        camera->GetTransform().SetLocalRotation(Quaternion::Euler(pitch, 0.0f, 0.0f));
    }
    PlayerLook::Resync(player);
}

bool ScriptWorldActions::Aim(const std::string& object) {
    SceneObject* player = Player("aim");
    SceneObject* target = Target(object, "aim");
    // Both lookups are made before this test, so a step lacking both player and target logs both
    // reasons.
    if (!player || !target) return false;
    Face(*player, target->GetTransform().Position(), true);
    return true;
}

bool ScriptWorldActions::FaceAlong(const Vector3& direction) {
    SceneObject* player = Player("face");
    if (!player) return false;
    // A zero direction has no angle; atan2 would quietly yield 0 and turn the player to +z.
    if (direction.Magnitude() < 1e-6f) {
        Log::Error("Script: 'face' needs a direction that is not zero");
        return false;
    }
    Camera* camera = player->GetComponentInChildren<Camera>();
    Vector3 eye = camera ? camera->GetTransform().Position() : player->GetTransform().Position();
    // Face subtracts the eye position again, which leaves just the direction; its length does not
    // matter.
    Face(*player, eye + direction, true);
    return true;
}

bool ScriptWorldActions::Call(const std::string& object, const std::string& method) {
    SceneObject* target = Target(object, "call");
    return target && ScriptCalls::Invoke(*target, method);
}

bool ScriptWorldActions::Teleport(const std::string& object, const Vector3& offset) {
    SceneObject* player = Player("teleport");
    SceneObject* target = Target(object, "teleport");
    if (!player || !target) return false;
    // The offset is along the world's axes and does not turn with the target. The player's
    // rotation is left as it was.
    player->GetTransform().SetPosition(target->GetTransform().Position() + offset);
    m_engine.Subsystems().Get<PhysicsWorld>().SyncTransforms();
    return true;
}

bool ScriptWorldActions::Activate(const std::string& object) {
    SceneObject* target = Target(object, "activate");
    if (!target) return false;
    target->SetActive(true);
    return true;
}

bool ScriptWorldActions::SetDaylight(bool day) {
    SceneObject* object = Target("EnvironmentHandler", "daylight");
    EnvironmentHandler* environment = object ? object->GetComponent<EnvironmentHandler>() : nullptr;
    if (!environment) return false;
    environment->Apply(day);
    // The post effects are optional, so they are looked up with Resolve, which does not log an
    // error when there are none.
    if (SceneObject* post = Resolve("GameplayPostEffects"))
        if (auto* effects = post->GetComponent<GameplayPostEffects>()) effects->Apply(m_engine.Assets().Get<GameData>(), day);
    return true;
}

// A player cannot reach a control that is not shown, so the step fails. One that is shown but locked (not
// interactable) takes the click and refuses it, as it would for a player.
bool ScriptWorldActions::Shown(const Selectable& control, const std::string& path, const char* action) {
    if (control.IsActiveAndEnabled()) return true;
    Log::Error(std::string("Script: '") + action + "': the control at '" + path + "' is not shown (inactive or disabled)");
    return false;
}

bool ScriptWorldActions::Click(const std::string& path) {
    SceneObject* object = Target(path, "click");
    if (!object) return false;
    Button* button = object->GetComponent<Button>();
    Toggle* toggle = object->GetComponent<Toggle>();
    if (!button && !toggle) {
        Log::Error("Script: 'click': '" + path + "' has no button or toggle");
        return false;
    }
    if (!Shown(button ? static_cast<Selectable&>(*button) : *toggle, path, "click")) return false;
    const bool accepted = button ? button->IsInteractable() : toggle->IsInteractable();
    // Emitted before the control acts, so the click precedes in the trace whatever it sets off. A
    // locked control is recorded with accepted = false and the step still succeeds.
    m_engine.Trace().Emit("click", {{"path", path}, {"accepted", accepted}});
    if (button) button->Click();
    else if (accepted) toggle->SetIsOn(!toggle->IsOn());
    return true;
}

bool ScriptWorldActions::SetValue(const std::string& path, float value) {
    SceneObject* object = Target(path, "set");
    if (!object) return false;
    Slider* slider = object->GetComponent<Slider>();
    if (!slider) {
        Log::Error("Script: 'set': '" + path + "' has no slider");
        return false;
    }
    if (!Shown(*slider, path, "set")) return false;
    const bool accepted = slider->IsInteractable();
    m_engine.Trace().Emit("click", {{"path", path}, {"accepted", accepted}});
    // A locked slider keeps its value, yet the step counts as done, as with a click.
    if (accepted) slider->SetValue(value);
    return true;
}

bool ScriptWorldActions::BeginWalk(const std::string& object, float stopAt) {
    if (!Player("walkTo") || !Target(object, "walkTo")) return false;
    m_walkTarget = object;
    m_stopAt = stopAt;
    // Negative times mean "not yet": the first Walk plans a path at once and starts the stuck
    // clock from where the player then stands.
    m_lastPlan = -1.0;
    m_progressAt = -1.0;
    return true;
}

// Returns the point to head for now. The chosen corner is kept until half a second has passed or
// the player is within 0.6 of it. Walk must have found the target in the same frame, as the lookup
// here is not checked.
Vector3 ScriptWorldActions::NextCorner(const Vector3& from) {
    Vector3 goal = Resolve(m_walkTarget)->GetTransform().Position();
    double now = m_engine.Time().UnscaledTime();
    if (m_lastPlan >= 0.0 && now - m_lastPlan < kReplanSeconds && FlatDistance(from, m_corner) > kCornerReached)
        return m_corner;
    m_lastPlan = now;
    m_corner = goal;
    NavMesh* nav = m_engine.Subsystems().Find<NavMesh>();
    if (!nav || !nav->HasMesh()) return m_corner;
    NavMeshPath path = nav->CalculatePath(from, goal);
    // Straight at the goal when there is no path: open desert mostly allows it.
    for (const Vector3& corner : path.corners)
        if (FlatDistance(from, corner) > kCornerReached) {
            // Takes the first corner not yet reached: with corners 0, 0.4 and 3 units away, the
            // last is chosen. If all are near, the goal itself stays.
            m_corner = corner;
            break;
        }
    return m_corner;
}

ScriptWorldActions::WalkState ScriptWorldActions::Walk() {
    SceneObject* player = m_engine.FindWithTag("Player");
    SceneObject* target = Resolve(m_walkTarget);
    if (!player || !target) {
        EndWalk();
        return WalkState::Failed;
    }
    Vector3 at = player->GetTransform().Position();
    if (FlatDistance(at, target->GetTransform().Position()) <= m_stopAt) {
        EndWalk();
        return WalkState::Arrived;
    }
    // The camera's pitch is left alone while walking, or it would tip down towards corners on the
    // ground.
    Face(*player, NextCorner(at), false);
    m_input.Hold("Vertical", 1.0f);
    JumpWhenStuck(at);
    return WalkState::Walking;
}

// Jump is held for one call and released on the next, so a later jump is a new press.
void ScriptWorldActions::JumpWhenStuck(const Vector3& at) {
    if (m_jumping) {
        m_input.Release("Jump");
        m_jumping = false;
    }
    const double now = m_engine.Time().UnscaledTime();
    if (m_progressAt < 0.0 || FlatDistance(at, m_progressFrom) >= kStuckDistance) {
        m_progressAt = now;
        m_progressFrom = at;
    } else if (now - m_progressAt >= kStuckSeconds) {
        m_input.Hold("Jump");
        m_jumping = true;
        // Restarts the wait: a player stuck since 10.0 s jumps at 10.5 and, if still stuck, again
        // no sooner than 11.0.
        m_progressAt = now;
    }
}

// Every way a walk ends must come through here, or the player would keep moving on the held axis.
void ScriptWorldActions::EndWalk() {
    m_input.Release("Vertical");
    if (m_jumping) m_input.Release("Jump");
    m_jumping = false;
    m_walkTarget.clear();
}
