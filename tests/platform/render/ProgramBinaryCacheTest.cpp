/*
 * Exercises the on-disk cache of linked shader programs against the machine's GL driver, with the
 * sky program as the sample. SetUp points the cache at an emptied folder and counts logged errors.
 * Links builds the program the normal way through GlProgram, while Cached asks the cache alone,
 * which separates a stored binary from a silent recompile. Both tests stop early where the driver
 * offers no binary formats.
 */
#include "platform/log/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/ShaderSources.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProgramBinaryCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = OffscreenContext::Create(16, 16);
        if (!context) GTEST_SKIP() << "no EGL / GLES 3 context on this machine; GL tests skipped";
        fs::remove_all(folder);
        ProgramBinaryCache::SetFolder(folder.string());
        errorSink = Log::AddSink([this](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    }
    void TearDown() override {
        // TearDown runs even after SetUp has skipped, and then neither the sink nor the folder was
        // set up.
        if (!context) return;
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        Log::RemoveSink(errorSink);
        ProgramBinaryCache::SetFolder("");
        fs::remove_all(folder);
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        // The folder was deleted in SetUp and may not exist until a binary is stored; iterating a
        // missing folder would throw.
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path());
        return out;
    }
    // Builds the sky program in a fresh GlProgram and reports whether the driver accepted it.
    static bool Links(GlProgram& program) {
        program.Define(ShaderSources::FullscreenVertex(), ShaderSources::SkyFragment(), "sky");
        // Define compiles nothing and Id stays 0 until the program is used, so this must come
        // before the link status is queried.
        program.Use();
        int linked = 0;
        glGetProgramiv(program.Id(), GL_LINK_STATUS, &linked);
        return linked != 0;
    }

    // The cache holds a binary of the sky program that the driver takes.
    static bool Cached() {
        // A bare program object is used because GlProgram would compile from source on a miss and
        // hide it.
        GLuint id = glCreateProgram();
        bool loaded = ProgramBinaryCache::Load(id, ShaderSources::FullscreenVertex(), ShaderSources::SkyFragment());
        glDeleteProgram(id);
        return loaded;
    }

    std::unique_ptr<OffscreenContext> context;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("wickmaw-programs-" + std::to_string(::getpid()));
    int errors = 0;
    int errorSink = 0;
};

} // namespace

TEST_F(ProgramBinaryCacheTest, ADefinedProgramCompilesOnFirstUseAndLeavesItsBinary) {
    GlProgram program;
    program.Define(ShaderSources::FullscreenVertex(), ShaderSources::SkyFragment(), "sky");
    EXPECT_EQ(program.Id(), 0u) << "nothing compiled before the program is used";
    ASSERT_TRUE(Links(program));
    if (ProgramBinaryCache::FormatCount() <= 0) GTEST_SKIP() << "the driver offers no program binaries";
    EXPECT_EQ(Files().size(), 1u);
    program.Free();

    GlProgram again;
    // Asked before `again` links, so a hit can only come from the file that `program` left behind.
    EXPECT_TRUE(Cached());
    EXPECT_TRUE(Links(again));
    again.Free();
    EXPECT_EQ(errors, 0);
}

TEST_F(ProgramBinaryCacheTest, ACorruptOrForeignBinaryIsCompiledAgainAndReplaced) {
    GlProgram first;
    ASSERT_TRUE(Links(first));
    first.Free();
    if (ProgramBinaryCache::FormatCount() <= 0) GTEST_SKIP() << "the driver offers no program binaries";
    ASSERT_EQ(Files().size(), 1u);
    for (const std::string& junk : {std::string(), std::string("\x01\x02"), std::string(300, 'x')}) {
        // The temporary stream closes at the end of this statement, so the junk is on disk before
        // the program below looks for its binary.
        std::ofstream(Files()[0], std::ios::binary | std::ios::trunc) << junk;
        GlProgram program;
        EXPECT_TRUE(Links(program)) << junk.size() << " bytes of junk";
        program.Free();
        EXPECT_TRUE(Cached())
            << "the rebuilt binary replaced " << junk.size() << " bytes of junk";
    }
    // A rejected binary is an expected case that falls back to compiling, so it must not be logged
    // as an error.
    EXPECT_EQ(errors, 0);
}
