#pragma once

#include "platform/json/JsonValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// Runs the real game binary headless in a scratch folder and reads back its trace.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() : dir(fs::temp_directory_path() / ("wickmaw-run-" + std::to_string(::getpid()) + "-" + Name())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~HeadlessRun() override { fs::remove_all(dir); }

    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    int Run(const std::string& args, const std::string& dataDir = "") {
        std::string data = dataDir.empty() ? (dir / "data").string() : dataDir;
        return RunBare("--headless --seed 1 --trace " + (dir / "t.jsonl").string() + " --data-dir " + data + " " + args);
    }
    /// Runs the binary with only `args` (and `env`, "NAME=value ..." or an env(1) prefix), its output
    /// (stdout and stderr) going to Output(). A run that hangs is ended after four minutes (code 124).
    int RunBare(const std::string& args, const std::string& env = "") {
        std::string cmd = "env " + env + " " + XdgEnv() + "timeout 240 " + std::string(WICKMAW_BINARY) + " " + args + " > " +
                          (dir / "out.txt").string() + " 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The game's log and caches go to the scratch folder too, never the user's own: "XDG_DATA_HOME=... ".
    std::string XdgEnv() const {
        std::string xdg;
        for (const char* kind : {"DATA", "STATE", "CACHE", "CONFIG"})
            xdg += std::string("XDG_") + kind + "_HOME=" + Xdg(kind).string() + " ";
        return xdg;
    }
    /// The run's XDG_<kind>_HOME ("DATA", "STATE", "CACHE", "CONFIG").
    fs::path Xdg(const char* kind) const { return dir / "xdg" / kind; }
    std::string Output() {
        std::ifstream in(dir / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<JsonValue> Trace() {
        std::vector<JsonValue> events;
        std::ifstream in(dir / "t.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto v = JsonValue::Parse(line);
            EXPECT_TRUE(v) << "not JSON: " << line;
            if (v) events.push_back(*v);
        }
        return events;
    }
    std::vector<std::string> Scenes() {
        std::vector<std::string> names;
        for (auto& e : Trace())
            if (e.Member("ev")->AsString() == "scene") names.push_back(e.Member("name")->AsString());
        return names;
    }
    int Count(const std::string& kind, const std::string& fragment = "") {
        int n = 0;
        for (auto& e : Trace())
            if (e.Member("ev")->AsString() == kind && e.Dump().find(fragment) != std::string::npos) ++n;
        return n;
    }
    void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    /// Unscaled time of the first event of `kind` whose line contains `fragment`; -1 when there is none.
    static double TimeOf(const std::vector<JsonValue>& trace, const std::string& kind,
                         const std::string& fragment = "") {
        for (const JsonValue& e : trace)
            if (e.Member("ev")->AsString() == kind && e.Dump().find(fragment) != std::string::npos)
                return e.Member("t")->AsDouble();
        return -1.0;
    }
    /// The script at tests/scenarios/`name`.
    static std::string Scenario(const std::string& name) {
        return std::string(WICKMAW_SOURCE_DIR) + "/tests/scenarios/" + name;
    }

    fs::path dir;
};

