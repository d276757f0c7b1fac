#pragma once

#include "platform/json/JsonValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        std::string cmd = Xdg() + std::string(WICKMAW_BINARY) + " --headless --seed 1 --trace " + (dir / "t.jsonl").string() +
                          " --data-dir " + data + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The game's log and caches go to the scratch folder too, never the user's own.
    std::string Xdg() const {
        std::string xdg;
        for (const char* kind : {"DATA", "STATE", "CACHE", "CONFIG"})
            xdg += std::string("XDG_") + kind + "_HOME=" + (dir / "xdg" / kind).string() + " ";
        return xdg;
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

