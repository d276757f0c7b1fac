/*
 * Feeds controller mapping text and files to ControllerMappings and checks how many mappings SDL
 * took and how many lines were refused. The fixture starts SDL's controller subsystem for each
 * test and shuts SDL down afterwards, so mappings do not carry over between tests. Made-up mapping
 * lines come from one helper, which gives each pad number its own GUID.
 */
#include "platform/window/ControllerMappings.h"
#include "platform/log/LogRecorder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
class ControllerMappingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // The hint has to be set before the subsystem starts, since SDL picks its joystick drivers
        // then.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no game controller subsystem";
    }
    // SDL_Quit also frees the hint set above.
    void TearDown() override { SDL_Quit(); }
};

/// A mapping line for a made-up pad `n`, with `tail` after its fields.
std::string Mapping(int n, const std::string& tail = "") {
    // 18 fixed characters and 14 zero-padded digits make the 32 characters of a GUID, plus the
    // ending NUL.
    char guid[33];
    std::snprintf(guid, sizeof(guid), "030000005e04000099%014d", n);
    return std::string(guid) + ",Test Pad " + std::to_string(n) + ",a:b0,b:b1,leftx:a0,lefty:a1," + tail;
}
} // namespace

TEST_F(ControllerMappingsTest, EachLineIsTakenSkippedOrRefused) {
    struct Case {
        const char* name;
        std::string text;
        int added;
        int refused;
    };
    // Pad numbers differ from case to case because SDL keeps what earlier cases added. Lines for
    // another platform are skipped without counting as refused, and the platform name must match
    // whole: Linuxish is not Linux. After a refused line the next one is still taken.
    const Case cases[] = {
        {"two mappings", Mapping(1) + "\n" + Mapping(2) + "\n", 2, 0},
        {"Windows line ends, blank lines, comments", "# pads\r\n\r\n" + Mapping(3) + "\r\n   \n# " + Mapping(4), 1, 0},
        {"this platform's and no other's",
         Mapping(5, "platform:Linux,") + "\n" + Mapping(6, "platform:Windows,") + "\n" + Mapping(7, "platform:Linuxish,"),
         1, 0},
        {"no last line end", Mapping(8), 1, 0},
        {"a line SDL cannot read", "this is no mapping\n" + Mapping(9), 1, 1},
        {"a line past the cap", Mapping(10, std::string(ControllerMappings::kMaxLineBytes, 'x')) + "\n" + Mapping(11), 1, 1},
        {"a NUL byte inside a line", Mapping(12) + std::string(1, '\0') + "b:b2\n" + Mapping(13), 1, 1},
        {"nothing", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerMappings::Tally tally = ControllerMappings::AddFromText(c.text);
        EXPECT_EQ(tally.added, c.added);
        EXPECT_EQ(tally.refused, c.refused);
    }
    // Pad 3 came from the text with Windows line ends, so finding it by its GUID shows that SDL
    // really holds the mapping. The returned string belongs to the caller.
    char* taken = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(Mapping(3).substr(0, 32).c_str()));
    EXPECT_NE(taken, nullptr);
    SDL_free(taken);
}

TEST_F(ControllerMappingsTest, AFileThatIsNoRegularFileOrTooLargeIsRefusedAtOnceWithOneLine) {
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("wickmaw-mappings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    // One byte over the cap. The content is a single comment line, so the log line, not the count
    // of added mappings, is what shows the refusal.
    std::ofstream(dir / "big.txt") << std::string(ControllerMappings::kMaxFileBytes + 1, '#');
    std::ofstream(dir / "good.txt") << Mapping(20) << "\n";
    struct Case {
        std::string path;
        const char* said;
        int added;
    };
    // A null `said` means that nothing may be logged: a missing file is passed over in silence.
    const Case cases[] = {
        {(dir / "fifo.txt").string(), "is a FIFO, not a regular file; not used", 0},
        {"/dev/zero", "is a character device, not a regular file; not used", 0},
        {(dir / "big.txt").string(), "is larger than 4194304 bytes; not used", 0},
        {(dir / "missing.txt").string(), nullptr, 0},
        {(dir / "good.txt").string(), nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogRecorder log;
        EXPECT_EQ(ControllerMappings::AddFromFile(c.path).added, c.added);
        ASSERT_EQ(log.Lines().size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_EQ(log.Lines()[0].text, "Window: the controller mappings file " + c.path + " " + c.said);
        }
    }
    fs::remove_all(dir);
}
