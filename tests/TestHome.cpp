// Every test process gets data, state and config folders of its own, and a cache inside the build tree,
// before any test runs: nothing a test does reaches the user's own folders, the GL driver's shader cache
// included (it is kept across runs there, so GL tests stay quick).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class TestHome {
public:
    TestHome() : m_root(fs::temp_directory_path() / ("wickmaw-tests-" + std::to_string(::getpid()))) {
        for (const char* kind : {"DATA", "STATE", "CONFIG"}) Use(kind, m_root / kind);
        Use("CACHE", WICKMAW_TEST_CACHE);
        ::unsetenv("WICKMAW_DATA_DIR");
    }
    ~TestHome() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

private:
    static void Use(const char* kind, const fs::path& dir) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        ::setenv((std::string("XDG_") + kind + "_HOME").c_str(), dir.c_str(), 1);
    }

    fs::path m_root;
};

const TestHome g_testHome;
} // namespace
