/*
 * Checks that WeaponSway shifts its object against scripted mouse movement up to a limit, eases it
 * back and holds it still at time scale zero. The fixture builds a one-object scene; the tests set
 * axis values, step the engine and read the local position.
 */
#include "EngineFixture.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "weapons/WeaponSway.h"

namespace {
class Sway : public EngineFixture {
protected:
    Sway() {
        engine.Subsystems().Get<Input>().AddSource(&look);
        LoadAndStep("S", [this](Scene& s) {
            SceneObject& holder = s.CreateObject("WeaponHolder");
            holder.GetTransform().SetLocalPosition(kRest);
            sway = &holder.AddComponent<WeaponSway>();
            sway->initialPosOffset = kOffset;
        });
    }
    // The input system was given the address of look, so it is removed here, before the members
    // are destroyed.
    ~Sway() override { engine.Subsystems().Get<Input>().RemoveSource(&look); }
    Vector3 At() const { return sway->GetTransform().LocalPosition(); }

    static constexpr Vector3 kRest{0.0f, -0.1f, 0.3f};
    static constexpr Vector3 kOffset{0.0f, 0.0f, 0.05f};
    ScriptedInput look;
    WeaponSway* sway = nullptr;
};
} // namespace

TEST_F(Sway, LagsAgainstTheLookAtMostMaxAmountAndEasesBackToRest) {
    // A strong drag right and up: left and down, each axis limited to 0.2.
    look.Hold("Mouse X", 50.0f);
    look.Hold("Mouse Y", 50.0f);
    StepSeconds(2.0);
    const Vector3 held = At() - kRest - kOffset;
    EXPECT_NEAR(held.x, -0.2f, 1e-3f);
    EXPECT_NEAR(held.y, -0.2f, 1e-3f);
    EXPECT_NEAR(held.z, 0.0f, 1e-3f);

    // Let go: each frame closes 3 x frame time of the gap to the rest position.
    look.Release("Mouse X");
    look.Release("Mouse Y");
    const Vector3 before = At() - kRest - kOffset;
    Step();
    const Vector3 after = At() - kRest - kOffset;
    // At 60 steps a second one step keeps 95% of the gap: about -0.2 becomes -0.19.
    EXPECT_NEAR(after.x, before.x * (1.0f - 3.0f / 60.0f), 1e-4f);
    // 180 such steps leave about 0.0001 of the gap, well within the tolerance.
    StepSeconds(3.0);
    EXPECT_LT(Vector3::Distance(At(), kRest + kOffset), 1e-3f);
}

TEST_F(Sway, FreezesWhereItIsWhileGameTimeStandsStill) {
    look.Hold("Mouse X", -1.0f);
    StepSeconds(0.2);
    const Vector3 swayed = At();
    EXPECT_GT(swayed.x, kRest.x) << "dragging left moves it right";
    engine.Time().SetTimeScale(0.0f);
    // A strong opposite drag, so any response during the pause would change the position.
    look.Hold("Mouse X", 30.0f);
    StepSeconds(0.5);
    EXPECT_EQ(At(), swayed);
    engine.Time().SetTimeScale(1.0f);
}
