/*
 * Checks that a transform's list of active children stays right while children are switched,
 * moved, added and destroyed. SetUp builds the scene, and one table-driven test applies a chain of
 * changes, comparing the joined child names after each.
 */
#include "EngineFixture.h"

#include "platform/scene/Scene.h"

#include <functional>

namespace {

/// A running scene with "Parent" holding "A", "B" and "C", and a root "Elsewhere".
class ActiveChildrenTest : public EngineFixture {
protected:
    void SetUp() override {
        LoadAndStep("S", [this](Scene& s) {
            scene = &s;
            parent = &s.CreateObject("Parent");
            for (const char* name : {"A", "B", "C"}) s.CreateObject(name, &parent->GetTransform());
            s.CreateObject("Elsewhere");
        });
    }
    // The result of Find is dereferenced unchecked, so the path must name an object that exists at
    // that point in the chain.
    SceneObject& Object(const std::string& path) { return *engine.Find(path); }
    std::string Names() {
        std::string out;
        for (const Transform* t : parent->GetTransform().ActiveChildren()) out += t->GetObject().Name();
        return out;
    }
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
};

// Each change to the children shows in the list right away, in sibling order.
TEST_F(ActiveChildrenTest, FollowsSwitchingReparentingAddingAndDestroying) {
    struct Step {
        const char* what;
        std::function<void()> apply;
        const char* expected;
    };
    // The steps share one scene and each starts from what the last one left, so their order
    // matters. D is added while C is away, which is why C returns behind it as "ABDC"; E is a
    // child too by then but is switched off, so it does not show.
    const std::vector<Step> steps = {
        {"unchanged", [] {}, "ABC"},
        {"B off", [&] { Object("Parent/B").SetActive(false); }, "AC"},
        {"parent off keeps the list", [&] { parent->SetActive(false); }, "AC"},
        {"parent on", [&] { parent->SetActive(true); }, "AC"},
        {"B on", [&] { Object("Parent/B").SetActive(true); }, "ABC"},
        {"C moves away", [&] { Object("Parent/C").GetTransform().SetParent(&Object("Elsewhere").GetTransform()); },
         "AB"},
        {"D added", [&] { scene->CreateObject("D", &parent->GetTransform()); }, "ABD"},
        {"E added switched off",
         [&] { scene->CreateObject("E", &parent->GetTransform()).SetActive(false); }, "ABD"},
        {"C comes back last", [&] { Object("Elsewhere/C").GetTransform().SetParent(&parent->GetTransform()); },
         "ABDC"},
        {"A destroyed",
         [&] {
             engine.Destroy(Object("Parent/A"));
             // Destruction takes effect at the end of a frame, so one must pass before A leaves
             // the list. The local struct Step hides the fixture's method of that name here, hence
             // the call through engine.
             engine.Step();
         },
         "BDC"},
    };
    for (const Step& step : steps) {
        Names(); // read before each change, so a stale list would show
        step.apply();
        EXPECT_EQ(Names(), step.expected) << step.what;
    }
}

} // namespace
