/*
 * Runs the remote configuration from end to end: a real HTTP client talks to a loopback server
 * while an engine steps frames and a settings directory on disk carries state from one start to
 * the next. Launch does the work for the fixture's tests: it opens the store, seeds it, installs
 * the client, steps until a trace event says the fetch is over, and returns copies of what was
 * left. The tests then compare the record, the cached text, the events and the server's hit count.
 * The closing tests check the text parser, the address rules and a client without an endpoint
 * directly.
 */
#include "services/LoopbackServer.h"
#include "services/RemoteConfigText.h"
#include "services/ServiceDoubles.h"

#include "core/ServerData.h"
#include "core/utils/TimeSpanX.h"
#include "platform/log/LogRecorder.h"
#include "platform/net/HttpRemoteConfig.h"
#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/services/ServicePlatform.h"
#include "platform/services/StandardSubsystems.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/time/WallClock.h"
#include "services/FirebaseManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Limits small enough that a bad server is given up on within a second or two.
HttpLimits TestLimits() {
    HttpLimits limits;
    // Without this flag plain http is refused even on loopback, as the endpoint test below shows.
    limits.allowLoopbackHttp = true;
    limits.connectTimeoutMs = 1000;
    // Kept well under the six seconds Launch waits, so a stalled fetch ends by its own limit and
    // its closing event still arrives.
    limits.totalTimeoutMs = 1500;
    limits.lowSpeedSeconds = 1;
    limits.lowSpeedBytesPerSecond = 100;
    return limits;
}

/// Each Launch is one start of the game: a new engine over the same settings file, a FirebaseManager in
/// its first scene and the remote configuration at `path` of the loopback server.
class RemoteConfigRun : public ::testing::Test {
protected:
    // The directory name holds the process id and the test's name, so tests running side by side
    // do not share settings. Anything left there from before is removed first.
    RemoteConfigRun()
        : dir(fs::temp_directory_path() / ("wickmaw-remote-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
        Log::SetConsoleEnabled(false);
    }
    // The clock source and the console switch are static and outlive the test, so both are put
    // back here for the next one.
    ~RemoteConfigRun() override {
        WallClock::SetSource({});
        Log::SetConsoleEnabled(true);
        fs::remove_all(dir);
    }

    // Holds copies, because the engine and its store are gone by the time Launch returns.
    struct Result {
        ServerData record;
        std::string cache;
        std::vector<std::string> remote; ///< "step result" of the "remote" events
        int framesWhilePending = 0;
        int warnings = 0;
    };

    /// Starts the game, runs its frames until the fetch is over (or about `seconds` of wall time), then
    /// quits. `setUp` runs on the new engine's store before the first frame.
    Result Launch(const std::string& path, std::function<void(SettingsStore&)> setUp = {}, bool online = true,
                  double seconds = 6.0) {
        Result out;
        // Declared outside the engine's block, so it also hears warnings logged while the engine
        // shuts down.
        LogRecorder log;
        {
            Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
            AddStandardSubsystems(engine);
            // Every launch of a test opens the same directory, which is how a later start sees
            // what an earlier one saved.
            SettingsSystem::Of(engine).SetStore(SettingsStore::Open(dir.string()));
            if (setUp) setUp(SettingsSystem::Of(engine).Store());
            ServicePlatform& services = ServicePlatform::Of(engine);
            auto reach = std::make_unique<FixedReachability>();
            reach->reachable = online;
            services.reachability = std::move(reach);
            // The service platform takes ownership on the next line; the raw pointer is kept only
            // to poll the fetch status inside the loop.
            auto* client = new HttpRemoteConfig(engine, server.Url(path), TestLimits());
            services.remoteConfig.reset(client);
            bool over = false;
            // Added before the scene loads, so the manager's first event is not missed.
            engine.Trace().AddListener([&](const TraceEvent& e) {
                if (e.kind != "remote") return;
                // An event without a "step" field is recorded with an empty step, so its entry
                // begins with a space.
                const std::string step = std::get<std::string>(e.Field("step") ? *e.Field("step") : TraceValue(""));
                const std::string result = std::get<std::string>(*e.Field("result"));
                out.remote.push_back(step + " " + result);
                // A "result" event closes a fetch, while "offline" and "throttled" are decisions
                // after which there is no fetch to wait for.
                if (step == "result" || result == "offline" || result == "throttled") over = true;
            });
            engine.Scenes().Register("Intro", [](Scene& s) { s.CreateObject("FirebaseManager").AddComponent<FirebaseManager>(); });
            engine.Scenes().LoadScene("Intro");
            // The deadline uses real time because the network does. Game time moves by a fixed
            // 1/60 s per step, however long the step takes.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (!over && std::chrono::steady_clock::now() < deadline) {
                engine.Step();
                // Runs before the loop looks at `over` again, so a hook still sees the frame in
                // which the launch ended.
                if (eachFrame) eachFrame(engine);
                if (client->LastFetchStatus() == RemoteFetchStatus::Pending) ++out.framesWhilePending;
                // Gives the transfer real time to progress. It also limits the frame count: a
                // fetch of 1.5 s spans at most about 750 frames.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Record and cache are read while the engine that owns them is still alive.
            out.record = engine.Assets().Get<ServerData>();
            out.cache = SettingsSystem::Of(engine).Store().GetString(FirebaseManager::DataKey, "");
            ServerData::SetIsNewVersion(false); // the game lost focus once before it quit
        }
        out.warnings = log.Count(LogLevel::Warning);
        return out;
    }

    // The literal key must equal FirebaseManager::DataKey, which Launch and CacheOnDisk use to
    // read the cache back.
    static void CacheText(SettingsStore& store, const std::string& text) { store.SetString("ServerData", text); }
    /// What the settings file holds under the cache's key, read through a second store while the game runs.
    std::string CacheOnDisk() const {
        return SettingsStore::Open(dir.string())->GetString(FirebaseManager::DataKey, "");
    }

    /// Runs after every frame of a launch.
    std::function<void(Engine&)> eachFrame;

    // Lives as long as the test, so `hits` adds up over all of its launches.
    LoopbackServer server;
    fs::path dir;
};

// One text covers four outcomes: a flag set to true, a string, a null, and InterstitialData left
// out so that it keeps its default.
const char* kCached = "{\"UpdatePending\":true,\"RewardedData\":\"Corvane\",\"BannerData\":null}";

void ExpectCachedRecord(const ServerData& record) {
    EXPECT_TRUE(record.UpdatePending);
    EXPECT_EQ(record.RewardedData, "Corvane");
    EXPECT_EQ(record.BannerData, "") << "a null member gives the field no text";
    EXPECT_EQ(record.InterstitialData, "Admob");
}
} // namespace

// The cache is on disk as soon as the text is applied, not only when the game quits.
TEST_F(RemoteConfigRun, AFetchedTextReplacesAllFiveFieldsAndIsCachedAsReceived) {
    // Filled once, in the first frame that shows the fetched value. If that never happens it stays
    // empty and the comparison below fails.
    std::optional<std::string> onDiskWhenApplied;
    eachFrame = [&](Engine& engine) {
        if (engine.Assets().Get<ServerData>().RewardedData == "Corvane" && !onDiskWhenApplied)
            onDiskWhenApplied = CacheOnDisk();
    };
    // The seeded cache puts "Corvane" in BannerData, not RewardedData, so the hook above cannot
    // fire on cached values.
    Result r = Launch("/good", [](SettingsStore& store) {
        CacheText(store, "{\"UpdatePending\":true,\"BannerData\":\"Corvane\",\"MrecData\":\"x\"}");
    });
    EXPECT_EQ(onDiskWhenApplied, std::string("{\"RewardedData\":\"Corvane\"}"));
    EXPECT_EQ(r.remote, (std::vector<std::string>{"decision fetch (new version)", "result applied"}));
    EXPECT_EQ(r.record.RewardedData, "Corvane");
    EXPECT_FALSE(r.record.UpdatePending) << "a missing key resets to its default, not the previous value";
    EXPECT_EQ(r.record.BannerData, "Admob");
    EXPECT_EQ(r.record.MrecData, "Admob");
    EXPECT_EQ(r.cache, "{\"RewardedData\":\"Corvane\"}");
}

// A bad server: the record keeps what the cache gave it, the cache stays, one warning says why, and the
// frames kept coming while the fetch was out.
TEST_F(RemoteConfigRun, ABadAnswerLeavesTheRecordAndCacheAsTheyWere) {
    // `slow` marks the paths that should keep a fetch pending long enough for frames to be
    // counted.
    struct Fault {
        const char* path;
        bool slow;
    };
    for (Fault fault : {Fault{"/error", false}, Fault{"/garbage", false}, Fault{"/garbage-value", false},
                        Fault{"/huge", false}, Fault{"/huge-unannounced", false}, Fault{"/drip", true},
                        Fault{"/cut", false}, Fault{"/stall", true}}) {
        SCOPED_TRACE(fault.path);
        // Each fault starts from an empty directory and so counts as a first run, which the "new
        // version" check relies on.
        fs::remove_all(dir);
        Result r = Launch(fault.path, [](SettingsStore& store) { CacheText(store, kCached); });
        // One decision and one ending are expected; the size is asserted before both are indexed.
        ASSERT_EQ(r.remote.size(), 2u);
        EXPECT_EQ(r.remote[0], "decision fetch (new version)");
        // The wording of the failure is left open; only success would be wrong.
        EXPECT_NE(r.remote[1], "result applied");
        ExpectCachedRecord(r.record);
        EXPECT_EQ(r.cache, kCached);
        EXPECT_EQ(r.warnings, 1);
        if (fault.slow) {
            // Each frame sleeps at least 2 ms, so more than 30 pending frames means the fetch was
            // out for 60 ms or longer while the game kept stepping.
            EXPECT_GT(r.framesWhilePending, 30) << "the game never waits on the network";
        }
    }
}

// The cached text is applied one second of game time after the start, not before, and nothing is written.
TEST_F(RemoteConfigRun, TheCacheTakesEffectOneSecondAfterTheStart) {
    // A negative time means "not seen yet", so only the first frame with the cached values is
    // kept.
    double applied = -1.0;
    eachFrame = [&](Engine& engine) {
        if (engine.Assets().Get<ServerData>().UpdatePending && applied < 0.0) applied = engine.Time().Time();
    };
    // Started offline, so the values can come only from the cache and the server must count no
    // hits.
    Result r = Launch("/good", [](SettingsStore& store) { CacheText(store, kCached); }, false);
    ExpectCachedRecord(r.record);
    // The margin is one and a half frames, 0.025 s, as the change can only be noticed at the end
    // of a frame.
    EXPECT_NEAR(applied, 1.0, 1.5 / 60.0);
    EXPECT_EQ(r.cache, kCached);
    EXPECT_EQ(server.hits, 0);
}

// Five launches share one settings file and one hit counter, so their order matters. The first
// fetches as a new version, the second because no stamp exists yet, the third is throttled by the
// stamp the second left, the fourth is offline, and the fifth fetches because the stored version
// differs.
TEST_F(RemoteConfigRun, FetchesAreThrottledUnlessTheVersionIsNew) {
    Launch("/good");
    EXPECT_EQ(server.hits, 1) << "first run of this version: fetched, and no stamp written";
    // Checked in the set-up callback, before the first frame, so it sees exactly what the first
    // launch saved.
    Result second = Launch("/good", [](SettingsStore& store) { EXPECT_FALSE(store.HasKey("EXPIRE_TIME")); });
    EXPECT_EQ(second.remote[0], "decision fetch (interval over)");
    EXPECT_EQ(server.hits, 2);
    Result third = Launch("/good");
    EXPECT_EQ(third.remote, std::vector<std::string>{"decision throttled"});
    EXPECT_EQ(server.hits, 2);
    // The stored version is changed too, so it is the missing connection and not the throttle that
    // keeps the count at 2.
    ExpectCachedRecord(Launch("/good", [](SettingsStore& store) {
                           store.SetString("GAME_VERSION", "Null");
                           CacheText(store, kCached);
                       }, false).record);
    EXPECT_EQ(server.hits, 2) << "offline: cached values only";
    Launch("/good", [](SettingsStore& store) { store.SetString("GAME_VERSION", "an older version"); });
    EXPECT_EQ(server.hits, 3) << "an update bypasses the throttle";
}

TEST_F(RemoteConfigRun, TheThrottleExpiresStrictlyAfterTheInterval) {
    // Read once and used for both the stamp and the shifted clock, so the elapsed time is exact to
    // the second.
    const std::time_t now = WallClock::Now();
    auto decisionAfter = [&](std::time_t elapsed) {
        WallClock::SetSource([now, elapsed] { return now + elapsed; });
        return Launch("/good", [now](SettingsStore& store) {
                   // With the current version stored, the new-version rule cannot decide, and only
                   // the stamp's age is left to matter.
                   store.SetString("GAME_VERSION", Application::Version());
                   store.SetString("EXPIRE_TIME", Ombrel::Utils::TimeSpanX::Format(now));
               }).remote[0];
    };
    // The interval is 6 * 3600 = 21600 s. At exactly that age the fetch is still held back; at
    // 21601 s it goes out.
    EXPECT_EQ(decisionAfter(6 * 3600), "decision throttled");
    EXPECT_EQ(decisionAfter(6 * 3600 + 1), "decision fetch (interval over)");
}

TEST(RemoteConfigText, ParsesOnlyAJsonObjectOfTheRightTypes) {
    struct Case {
        std::string text;
        bool parses;
        // Compared only when the text parses; the failing rows leave it empty.
        const char* rewarded;
    };
    // Unknown members are ignored, a null gives an empty string and a missing key the default. A
    // wrong type, a top-level array or a missing brace rejects the whole text. The last row holds
    // kMaxTextBytes letters plus 19 bytes of JSON around them, so it is over the limit.
    const Case cases[] = {
        {"{\"RewardedData\":\"Corvane\",\"Other\":[1,2]}", true, "Corvane"},
        {"{\"RewardedData\":null}", true, ""},
        {"{}", true, "Admob"},
        {"", false, ""},
        {"[\"RewardedData\"]", false, ""},
        {"{\"RewardedData\":5}", false, ""},
        {"{\"UpdatePending\":\"yes\"}", false, ""},
        {"{\"RewardedData\":\"Corvane\"", false, ""},
        {"{\"RewardedData\":\"" + std::string(RemoteConfigText::kMaxTextBytes, 'a') + "\"}", false, ""},
    };
    for (const Case& c : cases) {
        // Shortened because the oversized row would flood the failure output.
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        std::optional<ServerData> record = RemoteConfigText::Parse(c.text, error);
        ASSERT_EQ(record.has_value(), c.parses) << error;
        if (record) {
            EXPECT_EQ(record->RewardedData, c.rewarded);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(RemoteConfigEndpoint, OnlyHttpsIsFetchedAndPlainHttpOnlyOnLoopbackInTests) {
    HttpLimits product;
    HttpLimits tests;
    tests.allowLoopbackHttp = true;
    // RefusalOf returns the reason for refusing, so an empty string means the address may be
    // fetched.
    EXPECT_EQ(HttpFetcher::RefusalOf("https://config.example/values", product), "");
    EXPECT_NE(HttpFetcher::RefusalOf("http://config.example/values", product), "");
    EXPECT_NE(HttpFetcher::RefusalOf("http://127.0.0.1:8080/x", product), "");
    EXPECT_EQ(HttpFetcher::RefusalOf("http://127.0.0.1:8080/x", tests), "");
    EXPECT_EQ(HttpFetcher::RefusalOf("http://localhost/x", tests), "");
    EXPECT_NE(HttpFetcher::RefusalOf("http://10.0.0.1/x", tests), "");
    // In a URL the part before the @ is user information and the host comes after it, so this is
    // not a loopback address despite how it begins.
    EXPECT_NE(HttpFetcher::RefusalOf("http://127.0.0.1@evil.example/x", tests), "");
    EXPECT_NE(HttpFetcher::RefusalOf("file:///etc/passwd", tests), "");
    EXPECT_NE(HttpFetcher::RefusalOf("", product), "");
}

TEST(RemoteConfigEndpoint, WithNoEndpointTheClientIsOffAndSaysSoOnce) {
    Log::SetConsoleEnabled(false);
    LogRecorder log;
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    HttpRemoteConfig client(engine, "");
    EXPECT_FALSE(client.IsOn());
    // Starts at the opposite of the expected answer, so the check below passes only if the
    // callback really ran.
    RemoteDependencyStatus status = RemoteDependencyStatus::Available;
    client.CheckAndFixDependencies([&status](RemoteDependencyStatus s) { status = s; });
    // One frame is stepped before the check, so the callback may come at once or during that
    // frame.
    engine.Step();
    EXPECT_EQ(status, RemoteDependencyStatus::Unavailable);
    EXPECT_EQ(log.Count("remote configuration is off"), 1);
    Log::SetConsoleEnabled(true);
}
