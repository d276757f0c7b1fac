/*
 * Replaces a file by building the new version next to it and renaming it into place. The target is
 * resolved first, and the temporary name derives from the resolved path, so both share a directory
 * and the rename stays within it. Each step runs only if the ones before it succeeded, and a
 * failure after creation removes the temporary file.
 */
#include "platform/files/FileReplacer.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
/// Names never reused within a run; the process id keeps two games apart.
std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

/// Where a write of `path` must land: the file a symlink leads to, or `path` itself.
std::string Destination(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    // Renaming over the link would replace the link itself, so the path behind it is used.
    fs::path target = fs::weakly_canonical(path, ec);
    if (ec) error = "its symlink cannot be followed: " + ec.message();
    return ec ? std::string() : target.string();
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        // A write may take only part of the text: if 4 of 10 bytes go out, the next call asks for
        // 6 from offset 4.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

std::string Failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
} // namespace

bool FileReplacer::Write(const std::string& path, const std::string& text, std::string& error) {
    const std::string target = Destination(path, error);
    if (target.empty()) return false;
    struct stat old {};
    // Keeps the old file's mode bits; a new file gets 0644. The mode is set with fchmod, which the
    // umask does not alter.
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = Failure("cannot create a temporary file beside it");
        return false;
    }
    // The comma expressions store the message while errno is fresh and yield false, which stops
    // the chain. Syncing comes before the rename so that the name does not switch to contents
    // still unwritten.
    bool ok = (WriteAll(fd, text) || (error = Failure("cannot write"), false)) &&
              (::fchmod(fd, mode) == 0 || (error = Failure("cannot set its permissions"), false)) &&
              (::fsync(fd) == 0 || (error = Failure("cannot sync"), false));
    // Closes even after a failure, but then keeps the earlier message.
    if (::close(fd) != 0 && ok) {
        error = Failure("cannot close");
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Failure("cannot rename the temporary file over it");
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}
