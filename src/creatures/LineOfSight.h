#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Enemy;
class SceneObject;

/// The enemy's eyes. Every `refreshRate` seconds of game time it looks for `targetPoint`: inside the view
/// cone (`maxRadius`, `maxAngle` around this object's forward, apex at the eyes) or closer than
/// `detectRadius` from any side, and in plain view (the first collider on the line from the eyes belongs
/// to an object tagged "Player"). A sighting goes to the Enemy on this object. No test runs while game
/// time stands still.
class LineOfSight : public Behaviour {
public:
    /// What is looked for; the object tagged "Player" when empty at start.
    Ref<SceneObject> targetPoint;
    /// Where the sight line starts.
    Ref<SceneObject> eyesPoint;
    /// Noticed from any direction strictly within this distance (units).
    float detectRadius = 2.0f;
    /// Range of the cone (strictly within) and its half-angle (at most), degrees.
    float maxRadius = 10.0f;
    float maxAngle = 50.0f;
    /// Seconds between two tests.
    float refreshRate = 0.05f;
    /// Game time after which the next test runs.
    double freshRate = 0.0;

    /// The cone and the line test for any object, without the near rule: true when the first collider on
    /// the line from the eyes belongs to `targetObject` itself.
    bool isInLineOfSight(const SceneObject& targetObject) const;

    void Start() override;
    void Update() override;

private:
    void SightTest();
    bool InCone(const SceneObject& target) const;
    /// The object of the first collider on the line from the eyes to `target`, or nullptr.
    SceneObject* FirstInLine(const SceneObject& target) const;

    Ref<Enemy> enemy;
};
