// The command line: any arguments (the input split at NUL bytes) parse or give a reason.
#include "app/CommandLine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Builds an argument list from the input, parses it and aborts if an accepted command line holds a
// number that is not finite or is out of range. A refusal with a reason is a normal result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"wickmaw"};
    // Starts the first argument, so input bytes never join the program name: "a", NUL, "b" gives
    // wickmaw, a, b.
    words.emplace_back();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) words.emplace_back();
        else words.back() += static_cast<char>(data[i]);
    }
    std::vector<const char*> argv;
    // The pointers refer into `words`, which must not change from here on.
    for (const std::string& w : words) argv.push_back(w.c_str());
    CommandLine cl = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    if (!cl.error.empty()) return 0;
    bool sane = std::isfinite(cl.quitAfter) && std::isfinite(cl.screenshotAt) && cl.width >= 0 && cl.height >= 0 &&
                cl.width <= 16384 && cl.height <= 16384 && cl.level >= 0 && cl.level <= 9;
    if (!sane) std::abort();
    return 0;
}
