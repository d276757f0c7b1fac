/*
 * Runs the typed Transform tweens inside a full engine, where stepping frames drives the
 * TweenManager owned by the engine's TweenSystem. The tests build a scene, start tweens on an
 * object's Transform, step past their end and read the result back. They also check that
 * destroying the object removes its tweens.
 */
#include "EngineFixture.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

using TypedTweens = EngineFixture;

TEST_F(TypedTweens, TransformTweensReachTheirEndAndDieWithTheObject) {
    LoadAndStep("S", [](Scene& s) { s.CreateObject("box"); });
    Transform& t = engine.Find("box")->GetTransform();
    Tweens::Move(TweenSystem::Of(engine).Tweens(), t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(TweenSystem::Of(engine).Tweens(), t, Vector3(2, 2, 2), 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(TweenSystem::Of(engine).Tweens(), t, Vector3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    // Frame steps only come near half a second, hence the wide tolerance here. The next 0.6 s
    // passes the 1 s end, where values must match closely.
    StepSeconds(0.5);
    EXPECT_NEAR(t.Position().x, 5.0f, 0.2f);
    StepSeconds(0.6);
    EXPECT_NEAR(t.Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().y, 2.0f, 1e-4f);
    // Forward is +Z at rest, so a 90 degree turn about Y points it along +X.
    EXPECT_NEAR(t.Forward().x, 1.0f, 1e-4f);

    // At 5 s this tween would far outlast the three steps below, so a count of 0 can only come
    // from the object's destruction.
    Tweens::Move(TweenSystem::Of(engine).Tweens(), t, Vector3(0, 0, 0), 5.0f);
    engine.Destroy(t.GetObject());
    Step(3);
    EXPECT_EQ(TweenSystem::Of(engine).Tweens().TweenCount(), 0);
}

TEST_F(TypedTweens, WorldRotationReachesItsEndUnderATurnedParent) {
    LoadAndStep("S", [](Scene& s) {
        SceneObject& parent = s.CreateObject("parent");
        parent.GetTransform().SetEulerAngles(Vector3(0, 90, 0));
        s.CreateObject("child", &parent.GetTransform());
    });
    Transform& child = engine.Find("parent/child")->GetTransform();
    // The target is a world rotation. Under a parent already turned by 90, the child needs a local
    // turn of -180 to face world -X.
    Tweens::Rotate(TweenSystem::Of(engine).Tweens(), child, Quaternion::Euler(0, -90, 0), 0.25f);
    StepSeconds(0.3);
    EXPECT_NEAR(child.Forward().x, -1.0f, 1e-4f) << "world -X; a local -90 would face +Z";
}
