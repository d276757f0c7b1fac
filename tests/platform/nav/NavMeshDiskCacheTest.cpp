/*
 * Checks that a baked navigation mesh is stored on disk and read back instead of being baked
 * again. Run makes a new NavMesh, points it at the fixture's folder and bakes the L corridor;
 * BakeCount and CacheHits then tell whether the mesh was computed or read. File finds the cache
 * file of that same input through its hash, so a test can damage it between two runs. A
 * LogRecorder made just before the run in question shows what that run reported.
 */
#include "NavFixtures.h"

#include "platform/log/LogRecorder.h"
#include "platform/nav/BakedNavMesh.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshDiskCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace NavFixtures;
namespace fs = std::filesystem;

namespace {
// Each NavMesh stands for one run of the game, all with the same cache folder.
class NavMeshDiskCacheTest : public ::testing::Test {
protected:
    // Process id and test name together give each test a folder of its own, also when several test
    // processes run at once.
    NavMeshDiskCacheTest()
        : dir(fs::temp_directory_path() / ("wickmaw-navcache-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        Log::SetConsoleEnabled(false);
        fs::remove_all(dir);
    }
    ~NavMeshDiskCacheTest() override {
        fs::remove_all(dir);
        Log::SetConsoleEnabled(true);
    }
    std::unique_ptr<NavMesh> Run() {
        auto nav = std::make_unique<NavMesh>();
        nav->CacheOnDisk(dir.string());
        // Bake returns true for a mesh read from the cache as well, so this alone does not tell
        // the two apart.
        EXPECT_TRUE(nav->Bake(LCorridor()));
        return nav;
    }
    // Has to hash the same input as Run, since the hash decides the file's name.
    fs::path File() const { return NavMeshDiskCache(dir.string()).PathOf(LCorridor().Hash()); }
    // Goes from the start of one leg to the end of the other, so the path has to turn the
    // corridor's corner.
    static std::vector<Vector3> Corners(const NavMesh& nav) { return nav.CalculatePath({2, 0, 2}, {28, 0, 28}).corners; }

    fs::path dir;
};

// Cuts or extends the file. Extending fills with zeros, so a file above the size cap needs no data
// written by hand.
void Resize(const fs::path& file, std::uintmax_t size) {
    fs::resize_file(file, size);
}
// XOR with a mask other than zero changes the byte whatever it was. The read moves the position
// on, so it is set back before the write.
void FlipByte(const fs::path& file, std::streamoff at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.get(c);
    f.seekp(at);
    f.put(static_cast<char>(c ^ 0x5a));
}
} // namespace

TEST_F(NavMeshDiskCacheTest, ASecondRunReadsTheBakedMeshAndWalksTheSamePaths) {
    auto first = Run();
    EXPECT_EQ(first->BakeCount(), 1);
    ASSERT_TRUE(fs::is_regular_file(File()));

    LogRecorder log;
    auto second = Run();
    EXPECT_EQ(second->BakeCount(), 0) << "nothing baked twice";
    EXPECT_EQ(second->CacheHits(), 1);
    // The recorder began after the first run, so this line comes from the second, which baked
    // nothing. The corridor's two quads are the 4 triangles.
    EXPECT_EQ(log.Count("NavMesh: baked 1 tiles, 8 polygons from 4 triangles"), 1) << "the line of the run that baked it";
    EXPECT_EQ(second->TileCount(), first->TileCount());
    EXPECT_EQ(second->PolygonCount(), first->PolygonCount());
    const std::vector<Vector3> read = Corners(*second), baked = Corners(*first);
    ASSERT_EQ(read.size(), baked.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(Vector3::Distance(read[i], baked[i]), 0.0f) << i;
}

// A file that is not whole, not ours or not a file is never trusted: the run bakes, says so, and the
// file it leaves is good again for the next run.
TEST_F(NavMeshDiskCacheTest, ADamagedOrForeignFileIsBakedAgainAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        // False where the bad entry cannot be overwritten, so that a later run would have to bake
        // again.
        bool replaced;
    };
    const Case cases[] = {
        {"cut short", [](const fs::path& f) { Resize(f, fs::file_size(f) - 9); }, true},
        {"only the header", [](const fs::path& f) { Resize(f, 40); }, true},
        {"a byte of a tile changed", [](const fs::path& f) { FlipByte(f, static_cast<std::streamoff>(fs::file_size(f) / 2)); }, true},
        {"the key changed", [](const fs::path& f) { FlipByte(f, 9); }, true},
        {"a byte too many", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary).put('x'); }, true},
        {"larger than the cap",
         [](const fs::path& f) { Resize(f, NavMeshDiskCache::kMaxFileBytes + 1); }, true},
        {"empty", [](const fs::path& f) { Resize(f, 0); }, true},
        {"a folder", [](const fs::path& f) { fs::remove(f); fs::create_directory(f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from nothing, so that the first Run bakes and leaves a whole file to
        // damage.
        fs::remove_all(dir);
        auto good = Run();
        c.damage(File());
        LogRecorder log;
        auto rebuilt = Run();
        EXPECT_EQ(rebuilt->BakeCount(), 1);
        EXPECT_EQ(log.Count("is damaged or stale; baking the mesh again"), 1);
        EXPECT_EQ(rebuilt->PolygonCount(), good->PolygonCount());
        EXPECT_EQ(Corners(*rebuilt).size(), Corners(*good).size());
        if (!c.replaced) {
            // The folder blocks the write, but the run still has its mesh; a failure to store is
            // logged and does not fail the bake.
            EXPECT_EQ(log.Count("could not write"), 1);
            continue;
        }
        EXPECT_EQ(Run()->BakeCount(), 0) << "the next run reads the replaced file";
    }
}

TEST_F(NavMeshDiskCacheTest, OtherGeometryOrSettingsUseTheirOwnFile) {
    Run();
    NavMeshBuildInput coarse = LCorridor();
    // The triangles are the same as in Run, so the cell size alone has to lead to another file.
    coarse.settings.cellSize = 0.5f;
    NavMesh nav;
    nav.CacheOnDisk(dir.string());
    ASSERT_TRUE(nav.Bake(coarse));
    ASSERT_TRUE(nav.Bake(Plane()));
    EXPECT_EQ(nav.BakeCount(), 2);
    // One file each for the corridor, the coarse corridor and the plane, and no temporary file
    // beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST(NavMeshDiskCacheOff, WithoutAFolderNothingIsReadOrWritten) {
    NavMeshDiskCache off;
    std::unique_ptr<BakedNavMesh> mesh;
    EXPECT_FALSE(off.Enabled());
    EXPECT_EQ(off.Read(1, mesh), NavMeshDiskCache::Lookup::Missing);
}
