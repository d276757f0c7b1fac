/*
 * Kills the game with SIGKILL while it saves over and over, then opens its settings store and
 * checks that the data is whole. Uninterrupted runs are timed first, so that the random delays
 * fall inside the stretch of saving. Each round then stores a known level, starts the game, waits
 * for the first traced save, kills it after a delay and reads the level back. The trace file is
 * the link between the two processes: it tells when saving began and how many saves were reached.
 */
#include "app/HeadlessRunFixture.h"

#include "core/GameData.h"
#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

// POSIX has the program declare this itself.
extern char** environ;

namespace {
/// How many times the game is killed; WICKMAW_CRASH_KILLS overrides.
int Kills() {
    const char* kills = std::getenv("WICKMAW_CRASH_KILLS");
    return kills ? std::atoi(kills) : 200;
}

class CrashDuringSaves : public HeadlessRun {
protected:
    /// Starts the game headless on a script that saves the game data `saves` times, then quits.
    pid_t Start(int saves) {
        // The script is one wait for the Intro scene, then `saves` identical calls, then a quit;
        // 4000 saves make 4002 steps.
        JsonValue steps = JsonValue::Array();
        steps.Push(JsonValue::Object().Set("until", JsonValue::Object().Set("ev", "scene").Set("name", "Intro")));
        JsonValue save = JsonValue::Object().Set(
            "call", JsonValue::Object().Set("object", "PersistentDataManager").Set("method", "SaveData"));
        for (int i = 0; i < saves; ++i) steps.Push(save);
        steps.Push(JsonValue::Object().Set("quit", true));
        WriteFile(dir / "saves.json", JsonValue::Object().Set("steps", steps).Dump());
        // A trace left by the last run would make WaitForFirstSave return at once, before the new
        // game has saved.
        fs::remove(dir / "t.jsonl");

        std::vector<std::string> args = {WICKMAW_BINARY, "--headless", "--seed", "1", "--quit-after", "60",
                                         "--data-dir", (dir / "data").string(), "--script",
                                         (dir / "saves.json").string(), "--trace", (dir / "t.jsonl").string()};
        std::vector<std::string> env;
        // Inherited XDG_ variables are dropped before the scratch ones are added, so that no name
        // appears twice.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("XDG_", 0) != 0) env.emplace_back(*e);
        for (const char* kind : {"DATA", "STATE", "CACHE", "CONFIG"})
            env.push_back(std::string("XDG_") + kind + "_HOME=" + (dir / "xdg" / kind).string());
        // These arrays point into the strings of args and env, which must not change or go away
        // before the spawn; both arrays end with a null pointer.
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        for (std::string& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        // Spawned directly, not through a shell as RunBare does, so that the pid is the game's own
        // and SIGKILL hits the game.
        EXPECT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }

    /// Waits until the trace shows the first save of the game data; false after `limit` seconds.
    bool WaitForFirstSave(double limit) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        std::string seen;
        std::streamoff read = 0;
        while (std::chrono::steady_clock::now() < end) {
            // Opened anew on each pass, since the file may not exist yet; a failed open reads
            // nothing and leaves the offset where it was.
            std::ifstream in(dir / "t.jsonl");
            in.seekg(read);
            std::string more((std::istreambuf_iterator<char>(in)), {});
            read += static_cast<std::streamoff>(more.size());
            // Text is gathered across passes because one read can end in the middle of a line,
            // splitting the words looked for.
            seen += more;
            if (seen.find("\"ev\":\"save\",\"key\":\"GameData\"") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// Seconds from the first save of a run left alone to the game's exit, the fastest of three, so that
    /// kills can be spread over the saves whatever the speed of the machine.
    double SavingSeconds() {
        double fastest = 0.0;
        for (int run = 0; run < 3; ++run) {
            pid_t pid = Start(kSaves);
            if (pid <= 0 || !WaitForFirstSave(30.0)) return 0.0;
            auto start = std::chrono::steady_clock::now();
            int status = 0;
            ::waitpid(pid, &status, 0);
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The first run sets the value; taking the minimum with the initial 0.0 would always
            // give 0.
            fastest = run == 0 ? seconds : std::min(fastest, seconds);
        }
        return fastest;
    }

    /// The saves of the game data the trace shows.
    int SavesTraced() {
        std::ifstream in(dir / "t.jsonl");
        int saves = 0;
        for (std::string line; std::getline(in, line);)
            saves += line.find("\"ev\":\"save\",\"key\":\"GameData\"") != std::string::npos;
        return saves;
    }

    // Shared by the timed and the killed runs, so the measured time applies to both; fewer traced
    // saves than this means the kill came before the last one.
    static constexpr int kSaves = 4000;
};
} // namespace

TEST_F(CrashDuringSaves, KilledAtRandomMomentsTheStoreKeepsEveryCommittedSave) {
    // A fixed seed repeats the same sequence of draws on each run of the test.
    std::mt19937 random(16);
    std::uniform_int_distribution<int> level(1, GameData::kStoryLevels);
    const double saving = SavingSeconds();
    ASSERT_GT(saving, 0.0) << "the game never saved";
    // Half way at most: runs vary with the machine's load.
    std::uniform_real_distribution<double> delay(0.0, saving * 0.5);
    int killedWhileSaving = 0;
    for (int kill = 0; kill < Kills(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int unlocked = level(random);
        {
            GameData saved;
            saved.LevelsUnlocked = unlocked;
            // The store is a temporary, destroyed at the end of this statement, before the game
            // opens the same folder.
            SettingsStore::Open((dir / "data").string())->SetString("GameData", saved.ToJson());
        }
        pid_t pid = Start(kSaves);
        ASSERT_GT(pid, 0);
        // Only asserted after the kill and the wait, so that a failure leaves no game running
        // behind the test.
        bool saved = WaitForFirstSave(30.0);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(saved) << "the game never saved";
        // A game that had already exited by itself was not ended by a signal and does not count.
        killedWhileSaving += WIFSIGNALED(status) && SavesTraced() < kSaves;

        // Must exist before the store is opened, to catch what opening logs; even one line fails
        // the round.
        LogRecorder log;
        std::unique_ptr<SettingsStore> store = SettingsStore::Open((dir / "data").string());
        ASSERT_EQ(log.Lines().size(), 0u) << log.Lines()[0].text;
        std::optional<GameData> loaded = GameData::FromJson(store->GetString("GameData"));
        ASSERT_TRUE(loaded.has_value());
        // The level is drawn anew each round, so a store that fell back to defaults or to an older
        // round would usually differ.
        ASSERT_EQ(loaded->LevelsUnlocked, unlocked);
    }
    EXPECT_GE(killedWhileSaving, Kills() / 2) << "most kills must land while the game saves";
}
