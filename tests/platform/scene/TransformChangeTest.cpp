/*
 * Walks a table of steps over a chain Root > Arm > Tip and a separate root, Other, and checks
 * after each step whether Tip's change counter grew. The steps share one scene and depend on their
 * order: once Tip hangs under Other, Arm's moves must stop counting and Other's must start.
 */
#include "EngineFixture.h"

#include "platform/scene/Scene.h"

#include <functional>

// A child's LastChange() grows with every change to its own pose, an ancestor's pose or its parent, and
// stays while nothing changes (the physics world reads a collider's pose again only when it grows).
TEST_F(EngineFixture, LastChangeGrowsWithEveryPoseOrParentChangeUpTheChain) {
    SceneObject *root = nullptr, *arm = nullptr, *tip = nullptr, *other = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        root = &s.CreateObject("Root");
        arm = &s.CreateObject("Arm", &root->GetTransform());
        tip = &s.CreateObject("Tip", &arm->GetTransform());
        other = &s.CreateObject("Other");
    });
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool grows;
    };
    // Other and Arm each move both before and after the reparenting, with opposite expectations,
    // so a counter still tied to the old parent fails on one of the last two steps.
    const std::vector<Step> steps = {
        {"nothing", [] {}, false},
        {"a pose read", [&] { (void)tip->GetTransform().Position(); }, false},
        {"another root moves", [&] { other->GetTransform().SetPosition({1, 0, 0}); }, false},
        {"root moves", [&] { root->GetTransform().SetPosition({0, 1, 0}); }, true},
        {"arm turns", [&] { arm->GetTransform().Rotate({0, 30, 0}); }, true},
        {"arm scales", [&] { arm->GetTransform().SetLocalScale({2, 2, 2}); }, true},
        {"tip local position", [&] { tip->GetTransform().SetLocalPosition({0, 0, 1}); }, true},
        {"tip looks at", [&] { tip->GetTransform().LookAt({5, 0, 5}); }, true},
        {"tip reparented", [&] { tip->GetTransform().SetParent(&other->GetTransform()); }, true},
        {"old parent moves", [&] { arm->GetTransform().SetPosition({3, 0, 0}); }, false},
        {"new parent moves", [&] { other->GetTransform().SetEulerAngles({0, 90, 0}); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Read afresh for each step, so growth from an earlier step can't pass for growth from
        // this one.
        const uint64_t before = tip->GetTransform().LastChange();
        step.apply();
        EXPECT_EQ(tip->GetTransform().LastChange() > before, step.grows);
    }
}
