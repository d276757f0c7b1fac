/*
 * Keeps the includes between the source folders pointing downward. QuotedIncludes walks the tree
 * and turns each quoted include into an Include record; Violation judges one record against the
 * rank table and returns a message, or an empty string when it is fine. The first test feeds
 * hand-made records to Violation, so the rules are checked without reading any source. The second
 * runs the real tree through both and joins the messages, so one run shows every bad include.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Folder ranks under src/, bottom up. A folder includes only itself and folders of lower rank; folders
// of equal rank never include each other.
const std::map<std::string, int> kRanks = {
    {"platform", 0}, {"core", 1},    {"audio", 2},     {"content", 2},  {"models", 3},
    {"player", 3},   {"level", 4},   {"weapons", 5},   {"creatures", 6}, {"services", 6},
    {"tools", 6},    {"ui", 7},      {"scenes", 8},    {"app", 9},
};
// The engine core: platform/scene reaches only these engine folders.
const std::set<std::string> kSceneReaches = {"math", "time", "routine", "log", "scene"};

// The ranks are judged by header, while target only serves the message; the two differ when an
// include is written relative to its own folder.
struct Include {
    std::string file; ///< Path under src/.
    int line = 0;
    std::string target; ///< As written between the quotes.
    std::string header; ///< Path under src/ of the included file.
};

// Splits a path into its components: "level/HintData.h" gives "level" and "HintData.h". The first
// part is then the ranked folder, and fewer than two parts means the file lies in no folder.
std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    for (const fs::path& part : fs::path(path))
        parts.push_back(part.string());
    return parts;
}

// What breaks the ranks, one message per bad include; empty when the include is fine.
std::string Violation(const Include& inc) {
    const std::vector<std::string> from = Parts(inc.file);
    const std::vector<std::string> to = Parts(inc.header);
    const std::string where =
        inc.file + ":" + std::to_string(inc.line) + " includes \"" + inc.target + "\": ";
    auto fromRank = kRanks.find(from[0]);
    auto toRank = kRanks.find(to[0]);
    if (fromRank == kRanks.end()) return where + "the folder " + from[0] + " has no rank";
    // A bare name such as "Foo.h" that was not found beside its includer has one part and stops
    // here.
    if (to.size() < 2 || toRank == kRanks.end()) return where + "the header is in no ranked folder";
    if (from[0] == to[0]) {
        // Inside one folder everything is allowed, except that platform/scene must stay within
        // kSceneReaches: platform/routine passes, platform/tween does not. The sizes are tested
        // because the second part names a folder only when a third follows it.
        const bool sceneReachesOut = from[0] == "platform" && from.size() > 2 && from[1] == "scene" &&
                                     to.size() > 2 && !kSceneReaches.count(to[1]);
        if (sceneReachesOut) return where + "platform/scene reaches only math, time, routine and log";
        return "";
    }
    // Strictly lower, so equal ranks fall through to the message: audio and content are both 2,
    // and neither may include the other.
    if (toRank->second < fromRank->second) return "";
    return where + from[0] + " (rank " + std::to_string(fromRank->second) + ") may not include " + to[0] +
           " (rank " + std::to_string(toRank->second) + ")";
}

// Every `#include "..."` of the sources under `src`, resolved next to the including file first.
std::vector<Include> QuotedIncludes(const fs::path& src) {
    // Anchored at the line start, so an include behind // is skipped; angle-bracket includes do
    // not match either.
    const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        std::smatch match;
        for (int line = 1; std::getline(in, text); ++line) {
            if (!std::regex_search(text, match, includeLine)) continue;
            const std::string target = match[1];
            // The folder of the including file wins; otherwise the target counts as a path from
            // src/, whether or not it exists there. Normalising folds the dots, so "../level/X.h"
            // written in ui/ is judged as level/X.h.
            fs::path beside = (entry.path().parent_path() / target).lexically_normal();
            fs::path header = fs::exists(beside) ? beside.lexically_relative(src) : fs::path(target);
            includes.push_back({entry.path().lexically_relative(src).generic_string(), line, target,
                                header.lexically_normal().generic_string()});
        }
    }
    return includes;
}

Include Case(const std::string& file, const std::string& header) {
    return {file, 1, header, header};
}
} // namespace

TEST(Layering, RanksAllowOnlyDownwardIncludes) {
    struct Row {
        Include include;
        bool allowed;
    };
    // The refused rows include equal ranks (creatures and tools, both 6), a step upward (ui 7 to
    // scenes 8), a reach out of platform/scene and a folder without a rank.
    const Row rows[] = {
        {Case("level/HintManager.cpp", "level/HintData.h"), true},
        {Case("ui/UIManager.cpp", "level/HintManager.h"), true},
        {Case("player/firstperson/FirstPersonController.cpp", "audio/Footsteps.h"), true},
        {Case("core/utils/SingletonX.h", "platform/scene/Engine.h"), true},
        {Case("level/HintManager.cpp", "ui/UIManager.h"), false},
        {Case("player/CrosshairGUI.cpp", "ui/UIManager.h"), false},
        {Case("platform/render/Renderer.cpp", "core/GameData.h"), false},
        {Case("audio/AudioManager.cpp", "content/SoundLibrary.h"), false},
        {Case("creatures/Bird.cpp", "tools/Console.h"), false},
        {Case("ui/UIManager.cpp", "scenes/prefabs/HudPrefab.h"), false},
        {Case("platform/scene/Engine.cpp", "platform/routine/RoutineScheduler.h"), true},
        {Case("platform/scene/Engine.cpp", "platform/tween/TweenManager.h"), false},
        {Case("platform/scene/Engine.h", "platform/input/Input.h"), false},
        {Case("platform/ui/UiSystem.cpp", "platform/tween/TweenManager.h"), true},
        {Case("docs/Notes.cpp", "core/GameData.h"), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Violation(row.include).empty(), row.allowed)
            << row.include.file << " -> " << row.include.target;
}

TEST(Layering, EverySourceIncludesOnlyLowerFolders) {
    const std::vector<Include> includes = QuotedIncludes(fs::path(WICKMAW_SOURCE_DIR) / "src");
    // A walk that found hardly any sources would give no violations and pass for the wrong reason.
    ASSERT_GT(includes.size(), 100u) << "the sources were not found";
    std::string violations;
    for (const Include& inc : includes)
        if (std::string v = Violation(inc); !v.empty()) violations += v + "\n";
    EXPECT_TRUE(violations.empty()) << violations;
}
