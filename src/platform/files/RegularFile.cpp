/*
 * Reads a whole file into memory under a size cap, refusing whatever is not a regular file. The
 * path is opened first and the kind is checked on the open descriptor, so the check and the read
 * concern the same file. Each result carries an outcome and, unless it is Read, a problem text;
 * the outcome stays Failed where no branch sets another.
 */
#include "platform/files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// An empty result means a regular file; both callers rely on that.
std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string NotRegularProblem(const std::string& kind) { return "is " + kind + ", not a regular file"; }

/// Reads up to `limit` bytes into `text`; false on a read error.
bool ReadUpTo(int fd, size_t limit, std::string& text) {
    char buffer[1 << 16];
    while (text.size() < limit) {
        // Never asks beyond the limit: with a limit of 11 and 8 bytes held, it asks for 3.
        size_t want = std::min(sizeof(buffer), limit - text.size());
        ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return true;
}
} // namespace

RegularFile::Contents RegularFile::Read(const std::string& path, size_t maxBytes) {
    Contents contents;
    // Non-blocking, so that a FIFO opens at once and is refused below instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved because the stat inside OtherKind may overwrite errno before the message is built.
        int error = errno;
        if (error == ENOENT) {
            contents.outcome = Outcome::Missing;
            contents.problem = "does not exist";
        } else if (std::string kind = OtherKind(path); !kind.empty()) {
            // Some kinds, such as a socket, cannot be opened at all, so the path is examined to
            // give the better reason.
            contents.outcome = Outcome::NotRegular;
            contents.problem = NotRegularProblem(kind);
        } else {
            contents.problem = std::string("cannot be opened: ") + std::strerror(error);
        }
        return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        contents.problem = std::string("cannot be examined: ") + std::strerror(errno);
    } else if (std::string kind = KindOf(info.st_mode); !kind.empty()) {
        contents.outcome = Outcome::NotRegular;
        contents.problem = NotRegularProblem(kind);
    } else if (!ReadUpTo(fd, maxBytes + 1, contents.text)) {
        contents.problem = std::string("cannot be read: ") + std::strerror(errno);
        // Drops what was read before the error, so no partial text reaches the caller.
        contents.text.clear();
    } else if (contents.text.size() > maxBytes) {
        // The one extra byte decides: with a cap of 10, a file of 10 bytes passes, while a longer
        // one yields 11 and lands here.
        contents.outcome = Outcome::TooLarge;
        contents.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
        contents.text.clear();
    } else {
        contents.outcome = Outcome::Read;
    }
    ::close(fd);
    return contents;
}

std::string RegularFile::OtherKind(const std::string& path) {
    struct stat info {};
    // Any stat failure gives an empty string, not just a missing file, so empty does not prove the
    // path is readable.
    if (::stat(path.c_str(), &info) != 0) return {};
    return KindOf(info.st_mode);
}
