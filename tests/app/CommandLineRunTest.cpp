#include <cctype>
#include "app/HeadlessRunFixture.h"

#include "platform/scene/Application.h"

namespace {
// Nothing of the game's own (settings, log) in the run's data and state folders.
bool WroteNothing(const fs::path& data, const fs::path& state) {
    return !fs::exists(data / "wickmaw") && !fs::exists(state / "wickmaw");
}
} // namespace

TEST_F(HeadlessRun, HelpAndVersionPrintAndExitWithoutStartingTheGame) {
    ASSERT_EQ(RunBare("--help"), 0);
    for (const char* option : {"--headless", "--author SCENE OBJECT COMMAND", "--version", "--screenshot", "exit codes"})
        EXPECT_NE(Output().find(option), std::string::npos) << option;
    ASSERT_EQ(RunBare("--version"), 0);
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
    EXPECT_NE(out.find(" Materials Found!\n"), std::string::npos) << out;
}

TEST_F(HeadlessRun, AuthorCommandsThatFindNothingOrAreMalformedExitWithTheirCodes) {
    struct Case {
        const char* args;
        int code;
        const char* message;
    };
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

TEST_F(HeadlessRun, ScreenshotWithoutQuitAfterWritesThePictureAndExits) {
    fs::path shot = dir / "shot.png";
    ASSERT_EQ(Run("--screenshot " + shot.string() + " --at 0.5"), 0) << Output();
    auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().Member("ev")->AsString(), "quit");
    EXPECT_NEAR(trace.back().Member("t")->AsDouble(), 0.5, 0.05);
    // Without an offscreen GL context the picture cannot be made; the run still ends.
    if (Count("screenshot") == 1) EXPECT_GT(fs::file_size(shot), 1000u);
    else EXPECT_EQ(Count("log", "could not be written"), 1);
}

TEST_F(HeadlessRun, AFailedStartWritesNothingIntoTheUsersFolders) {
    WriteFile(dir / "bad.json", "{\"steps\": 5");
    struct Case {
        std::string args;
        std::string env;
        int code;
    };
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
    EXPECT_TRUE(fs::exists(Xdg("DATA") / "wickmaw" / "settings.db"));
    std::ifstream log(Xdg("STATE") / "wickmaw" / "wickmaw.log");
    std::string first;
    std::getline(log, first);
    EXPECT_NE(first.find(" [info] App: Wickmaw " + Application::Version()), std::string::npos) << first;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(first[0]))) << "the line starts with its time: " << first;
}
