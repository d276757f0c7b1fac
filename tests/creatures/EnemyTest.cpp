#include "creatures/EnemyFixture.h"
#include "platform/audio/AudioMixer.h"

#include "platform/log/LogRecorder.h"
#include "platform/physics/BoxCollider.h"

#include <set>

using namespace NavFixtures;

namespace {
using Enemies = EnemyFixture;

constexpr Vector3 kB{12.0f, 0.0f, 5.0f};

float Flat(const Vector3& a, const Vector3& b) {
    return FlatDistance(a, b);
}
} // namespace

// List order starts from the second waypoint and goes round; a single waypoint is walked to again and again.
TEST_F(Enemies, InListOrderTheFirstWaypointWalkedToIsTheSecond) {
    const struct {
        std::vector<Vector3> waypoints;
        std::vector<int> picks;
    } cases[] = {
        {{{5, 0, 10}, kB, {-5, 0, -10}}, {1, 2, 0, 1}},
        {{{5, 0, 10}}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Setup setup;
        setup.waypoints = c.waypoints;
        Spawn(setup);
        EXPECT_LT(Flat(Agent().Destination(), c.waypoints[c.picks[0]]), 0.5f) << "walking at once";
        std::vector<int> picks{enemy->currentWP};
        for (int i = 1; i < 4; ++i) {
            enemy->IdleWalk();
            picks.push_back(enemy->currentWP);
        }
        EXPECT_EQ(picks, c.picks) << c.waypoints.size() << " waypoints";
    }
}

// Random order: the first pick is never the first waypoint, no pick repeats the one before it, and every
// waypoint comes up. One waypoint cannot be picked at random: it is walked in order, with a warning.
TEST_F(Enemies, RandomOrderNeverPicksTheSameWaypointTwiceInARow) {
    Setup setup;
    setup.author = [](Enemy& e) { e.randomWaypoint = true; };
    Spawn(setup);
    std::vector<int> picks{enemy->currentWP};
    for (int i = 0; i < 300; ++i) {
        enemy->IdleWalk();
        picks.push_back(enemy->currentWP);
    }
    EXPECT_NE(picks.front(), 0);
    for (size_t i = 1; i < picks.size(); ++i)
        ASSERT_NE(picks[i], picks[i - 1]) << "pick " << i;
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), (std::set<int>{0, 1, 2}));

    LogRecorder log;
    setup.waypoints = {{5, 0, 10}};
    Spawn(setup);
    EXPECT_EQ(enemy->currentWP, 0);
    EXPECT_EQ(log.Count("needs two waypoints for a random order"), 1);
}

// A waypoint the agent cannot fully reach is reported and skipped for the next; with none reachable the
// search gives up (with a warning) instead of hanging.
TEST_F(Enemies, AnUnreachableWaypointIsSkippedWithTheWarning) {
    LogRecorder log;
    Setup setup;
    setup.ground = PlaneWithIsland();
    setup.waypoints = {{5, 0, 10}, {30, 0, 0}, {-5, 0, -10}};
    Spawn(setup);
    EXPECT_EQ(log.Count("Wrong Waypoint : B"), 1);
    EXPECT_EQ(enemy->currentWP, 2);
    EXPECT_LT(Flat(Agent().Destination(), {-5, 0, -10}), 0.5f);

    setup.waypoints = {{30, 0, 2}, {30, 0, -2}};
    Spawn(setup);
    EXPECT_GE(log.Count("Wrong Waypoint : "), 3);
    EXPECT_EQ(log.Count("can be reached"), 1);
    EXPECT_EQ(enemy->currentState, Enemy::kWalking);
}

// Standing on its first waypoint, the enemy goes from walking to idling inside its first step. The idling
// is then the state routine that a chase stops: it must not restart the walk behind the chase's back.
TEST_F(Enemies, AStateStartedInsideTheFirstStepIsTheOneTheNextStateStops) {
    Setup setup;
    setup.enemyAt = kB;
    Spawn(setup);
    EXPECT_EQ(states, (std::vector<std::string>{"state isWalking", "state isIdle"}));
    EXPECT_TRUE(enemy->IsRoutineRunning(enemy->StateRoutine()));
    enemy->ChaseAfterPlayer();
    StepSeconds(enemy->idleTime + 0.5);
    EXPECT_EQ(enemy->currentState, Enemy::kChasing);
    EXPECT_EQ(Count("state isWalking"), 1);
}

// While fleeing the enemy counts as chasing: a sighting changes nothing, a shot starts the scream (and a
// shot during the scream does nothing), after which it flees again.
TEST_F(Enemies, ASightingWhileFleeingDoesNotRestartTheChaseButAShotDoes) {
    Spawn();
    enemy->WalkAway();
    ASSERT_TRUE(StepUntil([&] { return Saw("flee"); }, 2.0));
    EXPECT_EQ(enemy->currentState, Enemy::kChasing);
    const RoutineHandle fleeing = enemy->StateRoutine();
    states.clear();
    enemy->EyesTrigger();
    enemy->ChaseAfterPlayer();
    EXPECT_EQ(states, std::vector<std::string>{"state isChasing"}) << "ordered to chase, not by the sighting";
    states.clear();
    Step();
    const RoutineHandle chasing = enemy->StateRoutine();
    EXPECT_NE(chasing, fleeing);
    enemy->EyesTrigger();
    EXPECT_EQ(enemy->StateRoutine(), chasing) << "a sighting while chasing changes nothing";

    enemy->DoDamage(Vector3::Forward);
    enemy->DoDamage(Vector3::Forward);
    EXPECT_EQ(states, std::vector<std::string>{"state isDamaged"});
    EXPECT_EQ(Source().Clip(), enemy->screamClip);
    EXPECT_FALSE(Source().Loop());
    EXPECT_FLOAT_EQ(Source().Volume(), Enemy::kScreamVolume);
    StepSeconds(Enemy::kScreamSeconds - 0.1);
    EXPECT_FALSE(Saw("flee"));
    ASSERT_TRUE(StepUntil([&] { return Saw("flee"); }, 0.5));
    EXPECT_EQ(enemy->currentState, Enemy::kChasing);
}

// The attack needs both the rest of the path and the straight line within attackRange: behind a wall the
// straight line is short but the path is not; under a player up on a ledge the path ends but the straight
// line is too long.
TEST_F(Enemies, TheAttackNeedsThePathAndTheStraightLineWithinRange) {
    Setup around;
    // Two corridors joined at the far end: 8 units apart in a straight line, 50 along the floor.
    around.ground = {};
    AddQuad(around.ground.vertices, around.ground.indices, 0, 0, 4, 30);
    AddQuad(around.ground.vertices, around.ground.indices, 4, 26, 8, 30);
    AddQuad(around.ground.vertices, around.ground.indices, 8, 0, 12, 30);
    around.enemyAt = {2, 0, 2};
    around.playerAt = {10, 0.9f, 2};
    around.waypoints = {{2, 0, 4}, {2, 0, 6}};
    Spawn(around);
    enemy->ChaseAfterPlayer();
    ASSERT_TRUE(StepUntil([&] { return enemy->currentState == Enemy::kAttacking; }, 30.0));
    EXPECT_GT(EnemyAt().x, 8.0f) << "attacked from the player's corridor, not through the wall";
    EXPECT_FALSE(player->ActiveSelf());

    Setup ledge;
    ledge.playerAt = {5, 3.5f, 10};
    ledge.author = [](Enemy& e) { e.attackRange = 3.0f; };
    Spawn(ledge);
    enemy->ChaseAfterPlayer();
    StepSeconds(6.0);
    EXPECT_LT(Flat(EnemyAt(), player->GetTransform().Position()), 1.5f) << "right under the player";
    EXPECT_EQ(enemy->currentState, Enemy::kChasing);
    player->GetTransform().SetPosition({5, 2.5f, 10});
    EXPECT_TRUE(StepUntil([&] { return enemy->currentState == Enemy::kAttacking; }, 1.0));
}

// The attack hides the player, hands over to the kill camera and keeps the enemy busy for good: shots and
// orders to chase or flee are ignored, only IdleWalk moves it on. The hit freezes the camera.
TEST_F(Enemies, TheAttackHandsOverToTheKillCameraAndKeepsTheEnemyBusy) {
    Setup setup;
    setup.playerAt = {5, 0.9f, 6};
    Spawn(setup);
    Vector3 eye = engine.Find("Player/CameraHolder/PlayerCamera")->GetTransform().Position();
    enemy->ChaseAfterPlayer();
    ASSERT_TRUE(StepUntil([&] { return enemy->currentState == Enemy::kAttacking; }, 1.0));
    EXPECT_FALSE(player->ActiveSelf());
    Transform& cam = KillCamera().GetTransform();
    EXPECT_TRUE(cam.GetObject().ActiveSelf());
    EXPECT_EQ(cam.Parent(), nullptr) << "detached from the enemy";
    EXPECT_LT(Vector3::Distance(cam.Position(), eye), 0.6f) << "starts at the player's eye";

    states.clear();
    enemy->DoDamage(Vector3::Forward);
    enemy->ChaseAfterPlayer();
    enemy->WalkAway();
    enemy->EyesTrigger();
    StepSeconds(0.5);
    EXPECT_TRUE(states.empty());

    LogRecorder log;
    int dead = 0;
    enemy->killCam->onPlayerDead = [&] { ++dead; };
    enemy->KillPlayer();
    EXPECT_EQ(log.Count("Player Is Dead!"), 1);
    EXPECT_EQ(dead, 1);
    const Vector3 frozen = cam.Position();
    StepSeconds(0.5);
    EXPECT_EQ(cam.Position(), frozen);

    enemy->IdleWalk();
    EXPECT_EQ(enemy->currentState, Enemy::kWalking);
}

// The goal is taken once, in front of the enemy where it stood: the enemy moving and turning afterwards
// does not move it. The camera keeps turning to the eyes as they move. Without a flight the hit only logs
// (and tells whoever follows the kill).
TEST_F(Enemies, TheKillCameraHoldsItsGoalAndFollowsTheEyes) {
    Setup setup;
    setup.waypoints = {};
    Spawn(setup);
    EnemyKillCam& killCam = *enemy->killCam;
    LogRecorder log;
    killCam.OnHitPlayer();
    EXPECT_EQ(log.Count("Player Is Dead!"), 1);
    EXPECT_FALSE(KillCamera().GetObject().ActiveSelf());

    const Transform& base = enemy->GetTransform();
    const Vector3 goal = base.Position() + base.Forward() * killCam.animRange + killCam.posOffset;
    killCam.ExecuteDeathCam();
    SceneObject& eyes = *killCam.enemyEyes;
    eyes.GetTransform().SetParent(nullptr);
    eyes.GetTransform().SetPosition(goal + Vector3(3.0f, 0.5f, 1.0f));
    Step();
    ASSERT_TRUE(Agent().Warp(base.Position() + Vector3(-6.0f, 0.0f, 4.0f)));
    enemy->GetTransform().SetRotation(Quaternion::Euler(0.0f, 120.0f, 0.0f));
    StepSeconds(3.0);
    const Vector3 goalNow = base.Position() + base.Forward() * killCam.animRange + killCam.posOffset;
    ASSERT_GT(Vector3::Distance(goalNow, goal), 5.0f) << "the enemy moved and turned";
    const Transform& cam = KillCamera().GetTransform();
    EXPECT_LT(Vector3::Distance(cam.Position(), goal), 0.05f);
    const Vector3 toEyes = (eyes.GetTransform().Position() - cam.Position()).Normalized();
    EXPECT_LT(Vector3::Angle(cam.Forward(), toEyes), 1.0f);
}

// At a waypoint the enemy stands idle for 3 s of game time, then walks on to the next.
TEST_F(Enemies, AtAWaypointTheEnemyIdlesThreeSecondsThenWalksOn) {
    Setup setup;
    setup.enemyAt = kB;
    Spawn(setup);
    ASSERT_EQ(states, (std::vector<std::string>{"state isWalking", "state isIdle"}));
    const double arrived = engine.Time().Time();
    ASSERT_TRUE(StepUntil([&] { return Count("state isWalking") == 2; }, 5.0));
    EXPECT_NEAR(engine.Time().Time() - arrived, 3.0, 1.5 / 60.0);
    EXPECT_LT(Flat(Agent().Destination(), {-5.0f, 0.0f, -10.0f}), 0.5f) << "on to the next waypoint";
}

// Fled out of reach, the enemy vanishes; brought back it stands in no state until it sees the player, and
// this chase and every later one start with a jump to a random reachable point.
TEST_F(Enemies, AfterVanishingEveryChaseStartsWithARespawn) {
    Setup setup;
    setup.ground = {};
    AddQuad(setup.ground.vertices, setup.ground.indices, -50, -50, 50, 50);
    Spawn(setup);
    enemy->WalkAway();
    ASSERT_TRUE(StepUntil([&] { return !enemy->GetObject().ActiveSelf(); }, 20.0));
    EXPECT_TRUE(Saw("vanish"));
    EXPECT_TRUE(enemy->willSpawnRandomly);
    const Vector3 gone = EnemyAt();

    states.clear();
    enemy->GetObject().SetActive(true);
    StepSeconds(1.0);
    EXPECT_TRUE(states.empty()) << "stands still";
    EXPECT_LT(Vector3::Distance(EnemyAt(), gone), 0.1f);
    LogRecorder log;
    enemy->EyesTrigger();
    ASSERT_TRUE(StepUntil([&] { return Saw("spawn"); }, 1.0));
    EXPECT_GT(Flat(EnemyAt(), gone), 3.0f);
    EXPECT_EQ(states, (std::vector<std::string>{"sighting", "spawn", "state isChasing"}));
    EXPECT_EQ(log.Count("Player is being Chased!"), 1);

    states.clear();
    enemy->ChaseAfterPlayer();
    EXPECT_TRUE(StepUntil([&] { return Saw("spawn"); }, 1.0)) << "the flag stays set";
}

// Footsteps shake the camera within 65 units and start the chase music there while the enemy runs (not
// walking, idling, busy or blind); at 65 units or more they stop it. An empty footstep list still does all
// that.
TEST_F(Enemies, FootstepsShakeAndDriveTheChaseMusicWithin65Units) {
    const struct {
        float distance;
        const char* state;
        bool canSee;
        bool music;
        bool shake;
    } cases[] = {
        {64.9f, Enemy::kChasing, true, true, true},   {65.0f, Enemy::kChasing, true, false, false},
        {30.0f, Enemy::kWalking, true, false, true},  {30.0f, Enemy::kIdle, true, false, true},
        {30.0f, Enemy::kChasing, false, false, true}, {30.0f, Enemy::kAttacking, true, false, true},
    };
    Setup setup;
    setup.waypoints = {};
    setup.author = [](Enemy& e) { e.footSteps.clear(); };
    Spawn(setup);
    CameraShaker& shaker = *engine.FindObjectOfType<CameraShaker>();
    for (const auto& c : cases) {
        shaker.StopAll(0.0f);
        Step();
        Source().SetClip(nullptr);
        enemy->currentState = c.state;
        enemy->canSeePlayer = c.canSee;
        player->GetTransform().SetPosition(EnemyAt() + Vector3(c.distance, 0.0f, 0.0f));
        enemy->PlayFootSteps();
        EXPECT_EQ(Source().Clip() == enemy->chaseClip, c.music) << c.distance << " " << c.state;
        EXPECT_EQ(shaker.ActiveShakeCount() > 0, c.shake) << c.distance << " " << c.state;
        if (c.music) {
            EXPECT_TRUE(Source().Loop());
            EXPECT_TRUE(Source().IsPlaying());
        }
    }
    player->GetTransform().SetPosition(EnemyAt() + Vector3(65.0f, 0.0f, 0.0f));
    enemy->PlayFootSteps();
    EXPECT_EQ(Source().Clip(), nullptr) << "the music stops far off";
    EXPECT_FALSE(Source().IsPlaying());
}

// A step of the walk reads as a walk; running (chasing, attacking) the clip keeps its own caption.
TEST_F(Enemies, FootstepsReadAsAWalkUnlessRunning) {
    const struct {
        const char* state;
        std::string caption;
    } cases[] = {
        {Enemy::kWalking, Enemy::kWalkCaption},
        {Enemy::kIdle, Enemy::kWalkCaption},
        {Enemy::kChasing, ""},
        {Enemy::kAttacking, ""},
    };
    Setup setup;
    setup.waypoints = {};
    Spawn(setup);
    AudioMixer& mixer = engine.Subsystems().Get<AudioMixer>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Source().Stop();
        enemy->currentState = c.state;
        enemy->PlayFootSteps();
        std::vector<AudibleSound> sounding;
        mixer.Audible(sounding);
        std::vector<std::string> steps;
        for (const AudibleSound& s : sounding)
            if (s.clip->Name() == "Step") steps.push_back(s.caption);
        EXPECT_EQ(steps, std::vector<std::string>{c.caption});
    }
}

// The view cone (strictly within maxRadius, at most maxAngle off the body's forward), the near radius
// from any side (strictly within), and a wall that blocks the line.
TEST_F(Enemies, TheSightSeesInsideTheConeOrCloseByAndNotThroughWalls) {
    const float a50 = 50.0f * Mathf::kDeg2Rad, a51 = 51.0f * Mathf::kDeg2Rad;
    const struct {
        const char* what;
        Vector3 offset; // from the eyes
        bool wall;
        bool seen;
    } cases[] = {
        {"ahead within range", {0, 0, 9.9f}, false, true},
        {"ahead at maxRadius", {0, 0, 10.0f}, false, false},
        {"at maxAngle", {5 * std::sin(a50), 0, 5 * std::cos(a50)}, false, true},
        {"past maxAngle", {5 * std::sin(a51), 0, 5 * std::cos(a51)}, false, false},
        {"behind, near", {0, 0, -1.9f}, false, true},
        {"behind at detectRadius", {0, 0, -2.0f}, false, false},
        {"ahead behind a wall", {0, 0, 6.0f}, true, false},
    };
    for (const auto& c : cases) {
        Setup setup;
        setup.waypoints = {};
        setup.extra = [&](Scene& s) {
            if (!c.wall) return;
            SceneObject& wall = s.CreateObject("Wall");
            wall.GetTransform().SetPosition({5, 1, 3});
            wall.AddComponent<BoxCollider>(Vector3(4, 3, 0.3f));
        };
        Spawn(setup);
        const Vector3 eyes = enemy->GetComponent<LineOfSight>()->eyesPoint->GetTransform().Position();
        player->GetTransform().SetPosition(eyes + c.offset);
        StepSeconds(0.2);
        EXPECT_EQ(Saw("sighting"), c.seen) << c.what;
    }
}

// Sent by a scene event, it runs to the point with its music, sees on the way, searches there for a while and
// walks its round again, its music gone; busy or chasing, it is not sent.
TEST_F(Enemies, SentSomewhereItRunsThereSearchesAndWalksOnSeeingAllTheWay) {
    Setup setup;
    setup.playerAt = {-15.0f, 0.9f, 15.0f};
    Spawn(setup);
    const Vector3 point{10.0f, 0.0f, -12.0f};
    states.clear();
    enemy->HeadFor(point);
    EXPECT_EQ(states, (std::vector<std::string>{"sent", "state isChasing"}));
    enemy->PlayFootSteps();
    EXPECT_EQ(Source().Clip(), enemy->chaseClip) << "its music runs ahead of it";
    ASSERT_TRUE(StepUntil([&] { return enemy->currentState == Enemy::kIdle; }, 20.0));
    EXPECT_LT(Flat(EnemyAt(), point), Enemy::kSentArrival + 0.05f);
    EXPECT_FALSE(Saw("sighting"));
    StepSeconds(Enemy::kSearchSeconds - 0.2);
    EXPECT_EQ(enemy->currentState, Enemy::kIdle) << "it searches";
    EXPECT_EQ(Source().Clip(), enemy->chaseClip) << "its music plays on while it searches";
    EXPECT_TRUE(StepUntil([&] { return enemy->currentState == Enemy::kWalking; }, 0.5)) << "then walks its round";
    EXPECT_EQ(Source().Clip(), nullptr) << "without the music, the player still within earshot";
    enemy->PlayFootSteps();
    EXPECT_EQ(Source().Clip(), nullptr) << "nor does a step of the walk bring it back";

    // Sent again, and the player stands in its way: the run turns into the chase.
    enemy->HeadFor(player->GetTransform().Position() + Vector3{0.0f, 0.0f, -1.0f});
    ASSERT_TRUE(StepUntil([&] { return Saw("sighting"); }, 20.0));
    const RoutineHandle chase = enemy->StateRoutine();
    enemy->HeadFor(point);
    EXPECT_EQ(enemy->StateRoutine(), chase) << "not sent off a chase";
    ASSERT_TRUE(StepUntil([&] { return enemy->currentState == Enemy::kAttacking; }, 5.0));
    enemy->HeadFor(point);
    EXPECT_EQ(enemy->currentState, Enemy::kAttacking) << "nor off an attack";
}

// Each state fires its trigger alone: one the animator could not take (the run's, fired while running) is
// gone when the attack fires, so it cannot pull the attack back into the run.
TEST_F(Enemies, OnlyTheTriggerOfTheStateFiredLastStaysSet) {
    Setup setup;
    setup.playerAt = {4.0f, 0.9f, 4.0f};
    Spawn(setup);
    Animator& anim = *enemy->GetComponent<Animator>();
    enemy->HeadFor({10.0f, 0.0f, -12.0f});
    enemy->ChaseAfterPlayer();
    ASSERT_TRUE(StepUntil([&] { return enemy->currentState == Enemy::kAttacking; }, 5.0));
    for (const char* trigger : enemy->animStates)
        EXPECT_EQ(anim.GetBool(trigger), trigger == std::string(Enemy::kAttacking)) << trigger;
}
