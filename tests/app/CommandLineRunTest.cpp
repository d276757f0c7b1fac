/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, printed
 * output, trace events and the files it leaves. Most tests use the fixture's Run and RunBare,
 * which give back the exit code, and then read Output or the trace. The FIFO test starts the game
 * with Spawn and WaitFor instead, because it has to signal a game that is still running. The codes
 * expected are 0 for success, 1 for a failed start, 2 for a refused command line, 3 for an author
 * command that finds nothing and 4 for a file that could not be written.
 */
#include <cctype>
#include "app/HeadlessRunFixture.h"

#include "platform/scene/Application.h"
#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace {
// Nothing of the game's own (settings, log) in the run's data and state folders.
bool WroteNothing(const fs::path& data, const fs::path& state) {
    // Looks only for the wickmaw folder in each place, so files that a library leaves beside it do
    // not count, while an empty wickmaw folder already fails.
    return !fs::exists(data / "wickmaw") && !fs::exists(state / "wickmaw");
}
} // namespace

TEST_F(HeadlessRun, HelpAndVersionPrintAndExitWithoutStartingTheGame) {
    ASSERT_EQ(RunBare("--help"), 0);
    for (const char* option : {"--headless", "--author SCENE OBJECT COMMAND", "--version", "--screenshot", "exit codes"})
        EXPECT_NE(Output().find(option), std::string::npos) << option;
    ASSERT_EQ(RunBare("--version"), 0);
    // rfind from position 0 can match only at the very start, so nothing may be printed before the
    // version.
    EXPECT_EQ(Output().rfind("wickmaw " + Application::Version() + "\nLicence: MIT ", 0), 0u) << Output();
    EXPECT_NE(Output().find("NO WARRANTY"), std::string::npos) << "the licence line follows the version";
    EXPECT_TRUE(WroteNothing(Xdg("DATA"), Xdg("STATE")));
}

TEST_F(HeadlessRun, AuthorCommandPrintsWhatChangedAndSavesNothing) {
    ASSERT_EQ(RunBare("--author Intro IntroCanvas ResizeUI.Resize"), 0) << Output();
    std::string out = Output();
    EXPECT_EQ(out.find("ResizeUI.Resize on IntroCanvas in Intro:\n"), 0u) << out;
    EXPECT_NE(out.find("  IntroCanvas/Title: fontSize 132 -> 88\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  IntroCanvas/Line: anchoredPosition (0, -60) -> (0, -40)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n6 changes\n"), std::string::npos) << out;

    ASSERT_EQ(RunBare("--author GamePlay Cacti TestScript.LookNow --level 2"), 0) << Output();
    out = Output();
    std::istringstream lines(out);
    int moved = 0;
    // Lines indented by two spaces are the changes; the heading and the count are passed over.
    // Each change must begin with a cactus path and localPosition, so a change to another object
    // or another property fails.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  ", 0) == 0) {
            EXPECT_EQ(line.rfind("  Desert/Cacti/Cactus: localPosition (", 0), 0u) << "only the cacti move: " << line;
            ++moved;
        }
    EXPECT_GT(moved, 8) << out;
    EXPECT_TRUE(WroteNothing(Xdg("DATA"), Xdg("STATE")));
}

TEST_F(HeadlessRun, AuthorCommandRunsAMaterialToolAndPrintsItsReport) {
    ASSERT_EQ(RunBare("--author GamePlay Desert GetShadersName"), 0) << Output();
    const std::string out = Output();
    EXPECT_NE(out.find("  Standard\n"), std::string::npos) << out;
    // The number in front is left open, so the scene may gain materials without breaking this
    // test.
    EXPECT_NE(out.find(" Materials Found!\n"), std::string::npos) << out;
}

TEST_F(HeadlessRun, AuthorCommandsThatFindNothingOrAreMalformedExitWithTheirCodes) {
    struct Case {
        const char* args;
        int code;
        const char* message;
    };
    // Names that lead nowhere give 3, wrong syntax gives 2. In the third row the command itself
    // exists, but the object lacks the component it runs on.
    const Case cases[] = {
        {"--author Intro Nowhere ResizeUI.Resize", 3, "no object named 'Nowhere'"},
        {"--author Intro IntroCanvas Resize.Nothing", 3, "no command 'Resize.Nothing'; the commands are "},
        {"--author Intro IntroCanvas TestScript.LookNow", 3, "'IntroCanvas' has no TestScript"},
        {"--author Outro IntroCanvas ResizeUI.Resize", 3, "no scene 'Outro'"},
        {"--author Intro IntroCanvas", 2, "--author needs SCENE OBJECT COMMAND"},
        {"--author Intro IntroCanvas ResizeUI.Resize --data-dir x", 2, "--author takes no other options"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunBare(c.args), c.code) << c.args << "\n" << Output();
        EXPECT_NE(Output().find(c.message), std::string::npos) << c.args << "\n" << Output();
    }
    EXPECT_TRUE(WroteNothing(Xdg("DATA"), Xdg("STATE")));
}

TEST_F(HeadlessRun, AMaterialToolWhoseFileCannotBeWrittenExitsWith4) {
    // The parent folders are not created here, so the write fails for want of a folder and not for
    // want of permission, which root would have.
    const std::string file = (dir / "no" / "such" / "materials.json").string();
    EXPECT_EQ(RunBare("--author GamePlay Desert ConvertShader", "WICKMAW_MATERIALS_FILE=" + file), 4) << Output();
    EXPECT_NE(Output().find("wickmaw: the materials file " + file + " could not be written; nothing was saved"),
              std::string::npos)
        << Output();
    EXPECT_EQ(Output().find(" changes\n"), std::string::npos) << "no report of changes that were not kept";
}

TEST_F(HeadlessRun, ScreenshotWithoutQuitAfterWritesThePictureAndExits) {
    fs::path shot = dir / "shot.png";
    // Without --quit-after the screenshot itself has to end the run: the last trace event must be
    // quit, within 0.05 s of the 0.5 s asked for.
    const int code = Run("--screenshot " + shot.string() + " --at 0.5");
    auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().Member("ev")->AsString(), "quit");
    EXPECT_NEAR(trace.back().Member("t")->AsDouble(), 0.5, 0.05);
    // Without an offscreen GL context the picture cannot be made; the run still ends, and says so.
    if (Count("screenshot") == 1) {
        EXPECT_EQ(code, 0) << Output();
        EXPECT_GT(fs::file_size(shot), 1000u);
    } else {
        EXPECT_EQ(code, 4) << Output();
        EXPECT_EQ(Count("log", "could not be written"), 1);
    }
}

TEST_F(HeadlessRun, AFailedStartWritesNothingIntoTheUsersFolders) {
    // The object is cut off before its closing brace, so the file can be read but not parsed.
    WriteFile(dir / "bad.json", "{\"steps\": 5");
    struct Case {
        std::string args;
        std::string env;
        int code;
    };
    // The fourth row runs without --headless: it removes both display variables and forces SDL's
    // x11 driver, so no window can open even on a desktop. The last two rows are refused for their
    // arguments, hence 2.
    const Case cases[] = {
        {"--headless --trace " + (dir / "no" / "such" / "t.jsonl").string(), "", 1},
        {"--headless --script " + (dir / "bad.json").string(), "", 1},
        {"--headless --script " + (dir / "missing.json").string(), "", 1},
        {"--quit-after 1", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", 1},
        {"--level 12", "", 2},
        {"--frobnicate", "", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunBare(c.args, c.env), c.code) << c.args << "\n" << Output();
        EXPECT_NE(Output().find("wickmaw: "), std::string::npos) << "says why: " << Output();
        EXPECT_TRUE(WroteNothing(Xdg("DATA"), Xdg("STATE"))) << c.args;
    }
    // A start that works keeps its settings and its whole log, the lines before the log opened too.
    ASSERT_EQ(RunBare("--headless --quit-after 0.5"), 0) << Output();
    // The counterpart of the rows above: it shows that a working start does write into these
    // folders, so finding them empty after a failure means something.
    EXPECT_TRUE(fs::exists(Xdg("DATA") / "wickmaw" / "settings.db"));
    std::ifstream log(Xdg("STATE") / "wickmaw" / "wickmaw.log");
    std::string first;
    std::getline(log, first);
    EXPECT_NE(first.find(" [info] App: Wickmaw " + Application::Version()), std::string::npos) << first;
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast. If
    // the line is empty, first[0] is the null character and the check simply fails.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(first[0]))) << "the line starts with its time: " << first;
}

TEST_F(HeadlessRun, AScriptThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    // Nobody writes to this FIFO, so an ordinary open for reading would block, and /dev/zero never
    // ends. A game that did not look at the file type first would hang on these rows.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    {
        // A script of spaces past the cap: nothing of it is parsed.
        std::ofstream big(dir / "big.json");
        // One byte over the cap is the smallest size that must be refused. The enclosing block
        // closes the stream, so the whole file is written before the game runs.
        big << std::string(JsonValue::kMaxBytes + 1, ' ');
    }
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/zero", "is a character device, not a regular file"},
        {(dir / "fifo.json").string(), "is a FIFO, not a regular file"},
        {dir.string(), "is a directory, not a regular file"},
        {(dir / "big.json").string(), "is larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunBare("--headless --script " + c.path), 1) << c.path << "\n" << Output();
        EXPECT_NE(Output().find("Script: cannot read " + c.path + ": it " + c.reason), std::string::npos) << Output();
    }
}

TEST_F(HeadlessRun, AScreenshotOrTraceThatCannotBeWrittenCompletelyExitsWith4) {
    // /dev/full takes the open and refuses every byte, as a full disk does.
    EXPECT_EQ(Run("--screenshot /dev/full --at 0.2"), 4) << Output();
    EXPECT_EQ(Count("screenshot"), 0) << "no event for a picture that is not there";
    EXPECT_EQ(Count("log", "the screenshot /dev/full could not be written"), 1) << Output();

    // Here the trace opens and only its bytes are refused, so the code is 4; a trace in a folder
    // that does not exist stops the start with 1, as the failed-start test expects.
    EXPECT_EQ(RunBare("--headless --quit-after 0.2 --trace /dev/full"), 4) << Output();
    EXPECT_NE(Output().find("Trace: could not write /dev/full (No space left on device)"), std::string::npos)
        << Output();
}

TEST_F(HeadlessRun, AScreenshotCutShortOnAFullDiskIsNotKept) {
    const fs::path small = dir / "small";
    fs::create_directories(small);
    // Unlike /dev/full, which takes no byte, a file system of 8 KB can accept the beginning of the
    // picture, so there is a partial file to remove.
    if (std::system(("mount -t tmpfs -o size=8k tmpfs " + small.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no small tmpfs can be mounted here (needs root)";
    const int code = Run("--screenshot " + (small / "shot.png").string() + " --at 0.2 --size 640x360");
    // This has to be read before the unmount, which takes the file away with it. The unmount in
    // turn comes before the skip below, which would otherwise leave the mount behind.
    const bool written = fs::exists(small / "shot.png");
    std::system(("umount " + small.string()).c_str());
    if (Count("log", "no GL context") > 0) GTEST_SKIP() << "no offscreen GL context here";
    EXPECT_EQ(code, 4) << Output();
    EXPECT_FALSE(written) << "a picture without its end is removed";
    EXPECT_EQ(Count("screenshot"), 0);
}

namespace {
/// Starts the game with `args` and the run's XDG folders, its output to `out`; the pid.
pid_t Spawn(const std::vector<std::string>& args, const std::string& xdgRoot, const fs::path& out) {
    pid_t pid = fork();
    // The parent returns here with the child's pid, or with -1 when the fork failed, which the
    // caller checks. Everything below runs in the child, so its setenv calls leave the test
    // process alone.
    if (pid != 0) return pid;
    for (const char* kind : {"DATA", "STATE", "CACHE", "CONFIG"})
        setenv((std::string("XDG_") + kind + "_HOME").c_str(), (xdgRoot + "/" + kind).c_str(), 1);
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Both streams share one open file and so one offset; opened separately, they would overwrite
    // each other's text.
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> argv;
    std::vector<std::string> all = args;
    // The insert comes before any pointer is taken, since argv points into these strings and a
    // reallocation could leave it dangling. execv also needs the closing null pointer.
    all.insert(all.begin(), WICKMAW_BINARY);
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and static destructors copied
    // from the test process, such as the one in TestHome that deletes the test folders.
    _exit(127);
}

// The game stops within a frame of the signal; the bound only tells "ended" from "hangs", with room for a
// loaded machine and the sanitizers' slower teardown.
constexpr double kSignalGrace = 5.0;

/// Waits up to `seconds` for `pid` to end; its exit status, or -1 if it is still running (then killed).
int WaitFor(pid_t pid, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        // This is the raw waitpid value, to be read with WIFEXITED and WEXITSTATUS. The -1 given
        // for a hang does not count as a normal exit there, so the caller's check fails.
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    // Collects the killed child, so it is gone and leaves no zombie before the test goes on.
    waitpid(pid, &status, 0);
    return -1;
}
} // namespace

// Each row puts a FIFO where the game looks for a file, starts the game, waits for its first scene
// in the trace, then sends the row's signal and expects exit code 0 and a message naming the FIFO.
// With no writer at the other end, an ordinary open for reading would block.
TEST_F(HeadlessRun, AFifoWhereTheStoreItsJournalOrTheMappingsGoNeitherHangsTheStartNorOutlastsASignal) {
    struct Case {
        const char* fifo;
        const char* said;
        int stop;
    };
    // The mappings are read by a windowed start only: SDL's offscreen driver gives it a window without
    // a display.
    const Case cases[] = {
        {"settings.db", "Settings: DIR/settings.db is a FIFO, not a regular file", SIGTERM},
        {"settings.db-journal", "Settings: DIR/settings.db-journal is a FIFO, not a regular file", SIGTERM},
        {"settings.db-wal", "Settings: DIR/settings.db-wal is a FIFO, not a regular file", SIGINT},
        {"gamecontrollerdb.txt", "Window: the controller mappings file DIR/gamecontrollerdb.txt is a FIFO", SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifo);
        const bool windowed = std::string(c.fifo) == "gamecontrollerdb.txt";
        // Each row works in a folder named after its FIFO, so no store, trace or output carries
        // over to the next.
        const fs::path run = dir / c.fifo;
        const fs::path data = run / "data";
        // Must agree with Spawn, which points XDG_CONFIG_HOME at CONFIG under the root it is
        // given.
        const fs::path config = run / "xdg" / "CONFIG" / "wickmaw";
        fs::create_directories(data);
        fs::create_directories(config);
        // A good store beside a FIFO journal: SQLite would open the journal to see whether it is hot.
        if (std::string(c.fifo) != "settings.db") SettingsStore::Open(data.string())->SetInt("Level", 2);
        const fs::path fifo = (windowed ? config : data) / c.fifo;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const fs::path trace = run / "t.jsonl";
        // 600 s lies far beyond the waits below, 60 s for the start and 5 s after the signal, so
        // an exit in time comes from the signal and not from the timer.
        std::vector<std::string> args = {"--quit-after", "600", "--data-dir", data.string(), "--trace", trace.string()};
        if (!windowed) args.insert(args.begin(), "--headless");
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        if (windowed) {
            // Set in the test process because the child inherits its environment at the fork; the
            // calls after the spawn keep both settings from reaching later rows.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            // What SDL's offscreen driver keeps when a start is cut short is not this test's matter.
            setenv("ASAN_OPTIONS", (asan + ":detect_leaks=0").c_str(), 1);
        }
        pid_t pid = Spawn(args, (run / "xdg").string(), run / "out.txt");
        unsetenv("SDL_VIDEODRIVER");
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        ASSERT_GT(pid, 0);
        auto said = [&] {
            std::ifstream out(run / "out.txt");
            return std::string(std::istreambuf_iterator<char>(out), {});
        };
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // A scene event in the trace shows that the start got through. The file is read afresh at
        // each poll, and one that does not exist yet reads as empty.
        auto started = [&] {
            std::ifstream in(trace);
            return std::string(std::istreambuf_iterator<char>(in), {}).find("\"ev\":\"scene\"") != std::string::npos;
        };
        // Ends at the first scene event, when waitpid reports something other than a running
        // child, or after the minute, so a game that quits early does not cost the whole wait.
        while (!started() && waitpid(pid, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (windowed && said().find("no window could be opened") != std::string::npos)
            GTEST_SKIP() << "SDL cannot open a window here";
        EXPECT_TRUE(started()) << "the game reached its first scene";
        kill(pid, c.stop);
        int status = WaitFor(pid, kSignalGrace);
        // A game killed by the signal's default action fails WIFEXITED; it has to catch the signal
        // and return 0 by itself.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended within " << kSignalGrace << " s of the signal";
        std::string line = c.said;
        // The folder is known only at run time, so DIR is filled in here: the config folder for
        // the mappings, the data folder for the store and its journals. The message must name the
        // full path.
        line.replace(line.find("DIR"), 3, (windowed ? config : data).string());
        EXPECT_NE(said().find(line), std::string::npos) << said();
    }
}
