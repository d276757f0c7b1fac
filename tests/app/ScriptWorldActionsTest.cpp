#include "EngineFixture.h"

#include "app/ScriptRunner.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace {
// Walks forward along its facing while "Vertical" is held, like the real controller would.
struct Walker : Behaviour {
    void Update() override {
        Engine& e = GetObject().GetScene().GetEngine();
        float v = e.GetInput().GetAxis("Vertical");
        GetTransform().Translate(GetTransform().Forward() * (v * 4.0f * e.Time().DeltaTime()));
    }
};

class WorldScript : public EngineFixture {
protected:
    WorldScript() {
        LoadAndStep("S", [this](Scene& s) {
            player = &s.CreateObject("Player");
            player->SetTag("Player");
            player->AddComponent<Walker>();
            camera = &s.CreateObject("Camera", &player->GetTransform()).AddComponent<Camera>();
            camera->GetTransform().SetLocalPosition(Vector3(0, 1.6f, 0));
            s.CreateObject("Water").GetTransform().SetPosition(Vector3(10, 0.6f, 10));
            auto& hud = s.CreateObject("HUD");
            button = &s.CreateObject("NextBtn", &hud.GetTransform()).AddComponent<Button>();
            button->OnClick().Add([this] { ++clicks; });
        });
    }
    void Run(const std::string& steps, double seconds) {
        ScriptRunner runner(engine, *JsonValue::Parse("{\"steps\":[" + steps + "]}"));
        double end = engine.Time().UnscaledTime() + seconds;
        while (!runner.Finished() && engine.Time().UnscaledTime() < end) {
            runner.Tick();
            engine.Step();
        }
        failed = runner.Failed();
        finished = runner.Finished();
    }

    SceneObject* player = nullptr;
    Camera* camera = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    bool failed = false, finished = false;
};
} // namespace

TEST_F(WorldScript, TeleportAimAndClickActOnTheWorld) {
    Run(R"({"teleport":"Water","offset":[0,0,-3]},{"aim":"Water"},{"click":"HUD/NextBtn"})", 1.0);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(failed);
    EXPECT_NEAR(player->GetTransform().Position().z, 7.0f, 1e-4f);
    Vector3 look = camera->GetTransform().Forward();
    EXPECT_NEAR(look.z, 3.0f / std::sqrt(9.0f + 1.6f * 1.6f), 1e-3f) << "facing the water from eye height";
    EXPECT_LT(look.y, -0.2f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldScript, WalkToSteersUntilWithinStopDistance) {
    Run(R"({"walkTo":"Water","stopAt":1.5,"timeout":20})", 25.0);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(failed);
    Vector3 p = player->GetTransform().Position();
    float flat = std::sqrt((p.x - 10) * (p.x - 10) + (p.z - 10) * (p.z - 10));
    EXPECT_LE(flat, 1.6f);
    EXPECT_EQ(engine.GetInput().GetAxis("Vertical"), 0.0f) << "the walk lets go of the key";
}

TEST_F(WorldScript, MissingObjectsFailTheStep) {
    Run(R"({"aim":"Nowhere"})", 1.0);
    EXPECT_TRUE(failed);
    Run(R"({"click":"Water"})", 1.0);
    EXPECT_TRUE(failed) << "an object without a button";
}

TEST_F(WorldScript, FaceLooksAlongAWorldDirection) {
    Run(R"({"face":[2,2,0]})", 1.0);
    EXPECT_FALSE(failed);
    Vector3 look = camera->GetTransform().Forward();
    EXPECT_NEAR(look.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(look.y, std::sqrt(0.5f), 1e-4f) << "the camera pitches up";
    EXPECT_NEAR(player->GetTransform().Forward().x, 1.0f, 1e-4f) << "the body only turns";
    Run(R"({"face":[0,0,0]})", 1.0);
    EXPECT_TRUE(failed) << "no direction";
}
