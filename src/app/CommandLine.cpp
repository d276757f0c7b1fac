/*
 * Turns the argument list into a CommandLine in one pass, then checks the options against each
 * other. Problems are not thrown: the first one is kept as text in the error field and parsing
 * goes on, so a caller has to look at that field before using the rest. The small parsers at the
 * top accept a value only if its whole text fits.
 */
#include "app/CommandLine.h"

#include "core/GameData.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {
/// Largest window side --size takes, in pixels.
constexpr int kMaxSide = 16384;

/// A time in seconds: a finite number from 0 (no nan, inf or 1e309).
bool ParseSeconds(const char* text, double& out) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // make a good number look bad.
    errno = 0;
    double v = std::strtod(text, &end);
    // Refuses text with no number, text left over ("5s" stops at the s), values out of range and
    // negative ones; out then keeps what it had.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    // from_chars takes no leading space or plus sign, and no minus for an unsigned T. Text left
    // over also fails, but out has been written by then: "12x" returns false and leaves 12.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseSize(std::string_view text, int& w, int& h) {
    // "1280x720" splits at index 4 into 1280 and 720; "1280x720x2" fails because the second part
    // is not a number to its end. As with ParseInteger, w and h may have changed when this returns
    // false.
    size_t x = text.find('x');
    return x != std::string_view::npos && ParseInteger(text.substr(0, x), w) && ParseInteger(text.substr(x + 1), h) &&
           w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}
} // namespace

const char* CommandLine::Usage() {
    // Written by hand, so an option added to Parse or a new exit code has to be added here as
    // well.
    return "usage: wickmaw [options]\n"
           "       wickmaw --author SCENE OBJECT COMMAND [--level N] [--seed N]\n"
           "  --headless               no window, no GL, no audio device; fixed 1/60 s frames\n"
           "  --level N                start in the gameplay scene at level N (1 to the last level)\n"
           "  --script FILE            scripted input and test helpers (JSON)\n"
           "  --trace FILE             write game events as JSON lines\n"
           "  --screenshot FILE        write a PNG of the frame at --at SECONDS, then quit\n"
           "                           (unless --quit-after says when)\n"
           "  --at SECONDS             unscaled time of the screenshot\n"
           "  --quit-after SECONDS     quit after that much unscaled time\n"
           "  --seed N                 seed of the random source\n"
           "  --windowed, --fullscreen, --size WxH   window mode\n"
           "  --data-dir DIR           where the settings store lives\n"
           "  --phone                  a phone's defaults: Low quality until the player picks one\n"
           "  --frame-stats            trace frame_stats every 60 frames (time of the frame step)\n"
           "  --fixed-step             every frame advances the game by 1/60 s, however long it takes\n"
           "  --paced                  headless frames at 60 a second, as a display paces them\n"
           "  --load-on-main-thread    no worker threads: a scene's textures, sounds and navigation are\n"
           "                           made on the main thread (to compare load times)\n"
           "  --author SCENE OBJECT COMMAND\n"
           "                           load SCENE headless, run COMMAND (Component.Method) on\n"
           "                           OBJECT, print what changed and exit; nothing is saved\n"
           "  --verbose                show debug lines in the log\n"
           "  --version                print the version and licence and exit\n"
           "  --help, -h               print this and exit\n"
           "options take their value as '--name value' or '--name=value'; '--' ends the options\n"
           "exit codes: 0 done, 1 start-up failure, 2 bad command line,\n"
           "            3 a script step failed, or the authoring object or command was not found,\n"
           "            4 the screenshot, the trace or the materials file could not be written\n";
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine cl;
    auto fail = [&cl](std::string message) {
        // The first message wins, as later ones may only follow from it.
        if (cl.error.empty()) cl.error = std::move(message);
    };
    bool operands = false;
    // Starts after the program's name. Options that take a value move i on themselves, so the
    // loop's own step lands on the next option.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (operands) {
            fail("unexpected argument '" + std::string(arg) + "' (the game takes options only)");
            continue;
        }
        if (arg == "--") {
            operands = true;
            continue;
        }
        // "--name=value" is "--name value".
        std::optional<std::string> inlineValue;
        // Cuts at the first equals sign, so "--script=a=b.json" becomes "--script" with the value
        // "a=b.json". The value is copied out before arg is shortened, because eq counts from the
        // start of the full text.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = std::string(arg.substr(eq + 1));
            arg = arg.substr(0, eq);
        }
        std::string held;
        // Returns the inline value or else the next argument, whatever that looks like: "--trace
        // --headless" names a trace file "--headless". Null means the lack of a value has already
        // been reported, so callers just skip the option.
        auto value = [&]() -> const char* {
            if (inlineValue) {
                held = *inlineValue;
                return held.c_str();
            }
            if (i + 1 >= argc) {
                fail(std::string(arg) + " needs a value");
                return nullptr;
            }
            return argv[++i];
        };
        auto flag = [&](bool& field) {
            if (inlineValue) fail(std::string(arg) + " takes no value");
            field = true;
        };
        if (arg == "--headless") {
            flag(cl.headless);
        } else if (arg == "--windowed") {
            flag(cl.windowed);
        } else if (arg == "--fullscreen") {
            flag(cl.fullscreen);
        } else if (arg == "--help" || arg == "-h") {
            flag(cl.showHelp);
        } else if (arg == "--phone") {
            flag(cl.phone);
        } else if (arg == "--frame-stats") {
            flag(cl.frameStats);
        } else if (arg == "--fixed-step") {
            flag(cl.fixedStep);
        } else if (arg == "--paced") {
            flag(cl.paced);
        } else if (arg == "--load-on-main-thread") {
            flag(cl.loadOnMainThread);
        } else if (arg == "--version") {
            flag(cl.showVersion);
        } else if (arg == "--verbose") {
            flag(cl.verbose);
        } else if (arg == "--author") {
            // The scene may be inline, as in "--author=Intro OBJECT COMMAND", which leaves two
            // arguments to take. With all three separate and --author at index 1, argc must be at
            // least 5, as 1 + 3 has to be a valid index.
            const int needed = inlineValue ? 2 : 3;
            if (i + needed >= argc) {
                fail("--author needs SCENE OBJECT COMMAND");
                // Ends the loop, so the incomplete operands are not read as options.
                i = argc;
            } else {
                cl.authorScene = inlineValue ? *inlineValue : argv[++i];
                cl.authorObject = argv[++i];
                cl.authorCommand = argv[++i];
            }
        } else if (arg == "--trace") {
            if (const char* v = value()) cl.tracePath = v;
        } else if (arg == "--script") {
            if (const char* v = value()) cl.scriptPath = v;
        } else if (arg == "--screenshot") {
            if (const char* v = value()) cl.screenshotPath = v;
        } else if (arg == "--data-dir") {
            if (const char* v = value()) cl.dataDir = v;
        } else if (arg == "--at" || arg == "--quit-after") {
            // Both options share one parser; the reference picks the field, which keeps its
            // default if the text is refused.
            double& seconds = arg == "--at" ? cl.screenshotAt : cl.quitAfter;
            if (const char* v = value(); v && !ParseSeconds(v, seconds))
                fail(std::string(arg) + " needs a time in seconds (a finite number from 0), not '" + v + "'");
        } else if (arg == "--seed") {
            // Parsed into a local because ParseInteger can write before it fails; cl.seed stays
            // empty unless the whole text was a number that fits 32 bits.
            uint32_t seed = 0;
            if (const char* v = value(); v) {
                if (ParseInteger(std::string_view(v), seed)) cl.seed = seed;
                else fail("--seed needs a whole number");
            }
        } else if (arg == "--level") {
            // The range is checked only after the parse has succeeded. An explicit 0 is refused,
            // though 0 is the field's default and means starting at the intro.
            if (const char* v = value(); v && (!ParseInteger(std::string_view(v), cl.level) || cl.level < 1 || cl.level > GameData::kStoryLevels))
                fail("--level needs a level from 1 to " + std::to_string(GameData::kStoryLevels));
        } else if (arg == "--size") {
            if (const char* v = value(); v && !ParseSize(v, cl.width, cl.height))
                fail("--size needs WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxSide) + ", not '" + v + "'");
        } else {
            fail("unknown option " + std::string(arg));
        }
    }
    // Checked after the loop, so the order of the options on the line makes no difference.
    if (cl.windowed && cl.fullscreen) fail("--windowed and --fullscreen exclude each other");
    // An option counts as given when its field has left its default. quitAfter starts at -1, so
    // "--quit-after 0" counts too.
    bool gameRun = !cl.scriptPath.empty() || !cl.tracePath.empty() || !cl.screenshotPath.empty() ||
                   cl.quitAfter >= 0.0 || !cl.dataDir.empty() || cl.windowed || cl.fullscreen || cl.width > 0;
    if (!cl.authorScene.empty() && gameRun) fail("--author takes no other options than --level, --seed, --headless and --verbose");
    return cl;
}
