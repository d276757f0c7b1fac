/*
 * Checks FileReplacer::Write on real files in a scratch folder, with symlinks, file modes and
 * failures. Each test lays out the folder, calls Write and then looks at the content, links and
 * modes that remain. Others counts the names a test does not list, so a temporary file left behind
 * shows up after a success as well as after a failure.
 */
#include "platform/files/FileReplacer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
// Follows symlinks, so reading a link gives its target's bytes. A file that cannot be opened reads
// as empty.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileReplacerTest : public ::testing::Test {
protected:
    FileReplacerTest() : dir(fs::temp_directory_path() / ("wickmaw-replace-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FileReplacerTest() override { fs::remove_all(dir); }
    /// Names in `dir` other than those given.
    int Others(std::initializer_list<const char*> known) {
        int others = 0;
        // Does not descend into subfolders: the folder itself counts as one name, its content not
        // at all.
        for (const auto& entry : fs::directory_iterator(dir)) {
            bool isKnown = false;
            // Gathered with |= so that a later name that differs does not undo an earlier match.
            for (const char* name : known) isKnown |= entry.path().filename() == name;
            others += isKnown ? 0 : 1;
        }
        return others;
    }
    fs::path dir;
};
} // namespace

TEST_F(FileReplacerTest, ASymlinkPlantedAtTheTemporaryNameIsNeitherFollowedNorReplaced) {
    std::ofstream(dir / "victim") << "keep me";
    std::ofstream(dir / "m.json") << "old";
    // Opening this name for writing would go through the link and overwrite victim.
    fs::create_symlink(dir / "victim", dir / "m.json.tmp");
    std::string error;
    ASSERT_TRUE(FileReplacer::Write((dir / "m.json").string(), "new", error)) << error;
    EXPECT_EQ(Read(dir / "m.json"), "new");
    EXPECT_EQ(Read(dir / "victim"), "keep me");
    EXPECT_TRUE(fs::is_symlink(dir / "m.json.tmp"));
    EXPECT_EQ(Others({"victim", "m.json", "m.json.tmp"}), 0) << "no temporary file is left";
}

TEST_F(FileReplacerTest, ASymlinkedFileIsWrittenThroughToItsTargetWithItsMode) {
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "m.json") << "old";
    ::chmod((dir / "real" / "m.json").c_str(), 0640);
    fs::create_symlink(dir / "real" / "m.json", dir / "m.json");
    std::string error;
    ASSERT_TRUE(FileReplacer::Write((dir / "m.json").string(), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "m.json")) << "the link stays a link";
    EXPECT_EQ(Read(dir / "real" / "m.json"), "new");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "real" / "m.json").c_str(), &info), 0);
    // The mask drops the file type bits. 0640 was set on the old file, so the write has to carry
    // it over to the new content.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Others({"m.json", "real"}), 0);
}

TEST_F(FileReplacerTest, AWriteThatCannotBeMadeSaysWhyAndLeavesTheFileAsItWas) {
    std::string error;
    EXPECT_FALSE(FileReplacer::Write((dir / "missing" / "m.json").string(), "new", error));
    EXPECT_NE(error.find("cannot create a temporary file beside it"), std::string::npos) << error;

    // A directory in the file's place cannot be renamed over.
    fs::create_directories(dir / "m.json");
    // The first failure filled error; without clearing, its text could be mistaken for this one's.
    error.clear();
    EXPECT_FALSE(FileReplacer::Write((dir / "m.json").string(), "new", error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(dir / "m.json"));
    EXPECT_EQ(Others({"m.json", "missing"}), 0);
}
