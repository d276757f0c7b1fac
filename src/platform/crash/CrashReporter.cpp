/*
 * Leaves a text report when the process dies on a fatal signal, and tells the next run about it.
 * Install fills g_state with what the handler will need, adds KeepLine as a log sink and then sets
 * the signal handlers. From then on KeepLine keeps the latest log lines in a ring. On a fatal
 * signal OnFatalSignal has WriteReport write the report and a marker file naming it, then raises
 * the signal again. AnnounceLastCrash reads that marker through PendingReport, logs it and removes
 * it; it takes the folder from g_state, so Install must run first.
 */
#include "platform/crash/CrashReporter.h"

#include "platform/log/Log.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Includes the terminating zero, so a kept line has at most 399 bytes.
constexpr size_t kLineBytes = 400;
constexpr size_t kPathBytes = 1024;
constexpr int kMaxFrames = 64;
constexpr const char* kPendingName = "unread-crash-report";
// AddressSanitizer reports fatal signals itself, better than a report of ours would.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// Everything the handler reads is laid out before it runs: it must not allocate.
struct State {
    // A ring: line number i sits in slot i % kLogLines. `nextLine` counts every line kept and does
    // not wrap.
    std::array<std::array<char, kLineBytes>, CrashReporter::kLogLines> lines{};
    std::atomic<int> nextLine{0};
    char folder[kPathBytes] = {};
    char version[64] = {};
    char executable[kPathBytes] = {};
    // Where the executable was loaded; taking it off a run-time address gives the address within
    // the file.
    uintptr_t loadBase = 0;
    int sink = 0;
    bool installed = false;
};
State g_state;
// The handler's own stack, so a crash from stack overflow still has room to write its report.
alignas(16) char g_altStack[64 * 1024];

// --- async-signal-safe writing -------------------------------------------------------------------
void Put(int fd, const char* text) {
    // write may take fewer bytes than asked, so the rest is sent again. On an error the remaining
    // text is dropped.
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

// Collects digits from the lowest up, pads with zeros to `width` and copies them out in reverse,
// so 7 at width 2 gives "07". Returns the position of the terminating zero, where the next piece
// can go on.
char* Decimal(char* out, unsigned long v, int width = 0) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n < width) digits[n++] = '0';
    while (n > 0) *out++ = digits[--n];
    *out = '\0';
    return out;
}

// Same method as Decimal, four bits at a time and without padding; zero gives "0x0".
char* Hex(char* out, uintptr_t v) {
    *out++ = '0';
    *out++ = 'x';
    char digits[2 * sizeof v];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[v & 15];
        v >>= 4;
    } while (v > 0);
    while (n > 0) *out++ = digits[--n];
    *out = '\0';
    return out;
}

// UTC calendar date of a time, without the C library (days from the civil epoch, Howard Hinnant's way).
struct Civil {
    long year;
    unsigned month, day, hour, minute, second;
};
// Counts in years that start on 1 March, so a leap day comes last and month lengths follow one
// formula. For t = 0, days is 719468, era 4, yoe 369, doy 306 and mp 10, which gives day 1, month
// 1 and year 369 + 1600 + 1 = 1970.
Civil CivilOf(long t) {
    long days = t / 86400, rest = t % 86400;
    days += 719468;
    // 400 years are 146097 days. The adjustment rounds days before the epoch of the count down
    // instead of toward zero.
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    return {long(yoe) + era * 400 + (m <= 2), m, d, unsigned(rest / 3600), unsigned(rest % 3600 / 60),
            unsigned(rest % 60)};
}

/// "20270103-015512" into `out`, or with `readable` "2027-01-03 01:55:12 UTC".
void FormatTime(char* out, long t, bool readable) {
    // `out` moves on with each piece. The readable form needs 24 bytes with its zero, the plain
    // one 16; plain stamps sort by time as text.
    const Civil c = CivilOf(t);
    out = Decimal(out, (unsigned long)c.year, 4);
    if (readable) *out++ = '-';
    out = Decimal(out, c.month, 2);
    if (readable) *out++ = '-';
    out = Decimal(out, c.day, 2);
    *out++ = readable ? ' ' : '-';
    out = Decimal(out, c.hour, 2);
    if (readable) *out++ = ':';
    out = Decimal(out, c.minute, 2);
    if (readable) *out++ = ':';
    out = Decimal(out, c.second, 2);
    if (readable) std::strcpy(out, " UTC");
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
    default: return "a fatal signal";
    }
}

/// addr2line in a child process adds function, file and line for each frame of this executable.
void Symbolise(int fd, void* const* frames, int count) {
    // Without the tool or the executable's path the report keeps just the raw backtrace.
    if (access("/usr/bin/addr2line", X_OK) != 0 || !g_state.executable[0]) return;
    static char addresses[kMaxFrames][24];
    // Six fixed arguments, up to 64 addresses and the closing nullptr make 71 entries at most.
    static char* argv[kMaxFrames + 8];
    int argc = 0;
    argv[argc++] = const_cast<char*>("addr2line");
    argv[argc++] = const_cast<char*>("-C");
    argv[argc++] = const_cast<char*>("-f");
    argv[argc++] = const_cast<char*>("-p");
    argv[argc++] = const_cast<char*>("-e");
    argv[argc++] = g_state.executable;
    for (int i = 0; i < count; ++i) {
        // The return address points after the call: one byte back is inside it.
        Hex(addresses[i], uintptr_t(frames[i]) - g_state.loadBase - 1);
        argv[argc++] = addresses[i];
    }
    argv[argc] = nullptr;
    Put(fd, "\nFunctions, files and lines (addr2line):\n");
    const pid_t child = fork();
    if (child == 0) {
        // The tool's output goes straight into the report. The copy made by dup2 stays open across
        // execv, although `fd` itself is close-on-exec.
        dup2(fd, STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        execv("/usr/bin/addr2line", argv);
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        // Waiting keeps the tool's output ahead of the log lines written next.
        waitpid(child, &status, 0);
    }
}

/// mkdir -p, one component after the other.
void MakeFolders(const char* folder) {
    char partial[kPathBytes];
    for (size_t i = 0; folder[i] && i + 1 < kPathBytes; ++i) {
        partial[i] = folder[i];
        partial[i + 1] = '\0';
        // Acts at the end of each component: "/a/b" makes "/a", then "/a/b". A folder that exists
        // makes mkdir fail, which is ignored.
        if (i > 0 && (folder[i + 1] == '/' || folder[i + 1] == '\0')) mkdir(partial, 0755);
    }
}

// Each part is written out as soon as it is ready, so if a later step dies, the earlier parts are
// already in the file.
void WriteReport(int sig) {
    const long now = long(time(nullptr));
    char stamp[32], readable[40], path[kPathBytes + 64], line[128];
    FormatTime(stamp, now, false);
    FormatTime(readable, now, true);
    MakeFolders(g_state.folder);
    // stpcpy returns the end of the copy, so the calls chain. The stamp counts whole seconds; a
    // second report in the same second replaces the first.
    char* end = stpcpy(stpcpy(stpcpy(path, g_state.folder), "/crash-"), stamp);
    stpcpy(end, ".txt");
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    Put(fd, "Wickmaw crash report\nTime: ");
    Put(fd, readable);
    Put(fd, "\nVersion: ");
    Put(fd, g_state.version);
    Put(fd, "\nSignal: ");
    Decimal(line, unsigned(sig));
    Put(fd, line);
    Put(fd, " ");
    Put(fd, SignalName(sig));
    Put(fd, "\n\nBacktrace of the crashing thread:\n");
    void* frames[kMaxFrames];
    // The list starts inside the handler, so the crashing function comes some frames down.
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    Symbolise(fd, frames, count);
    Put(fd, "\nThe last log lines:\n");
    const int next = g_state.nextLine.load();
    for (int i = std::max(0, next - CrashReporter::kLogLines); i < next; ++i) {
        Put(fd, g_state.lines[size_t(i % CrashReporter::kLogLines)].data());
        Put(fd, "\n");
    }
    close(fd);
    // The next start names the report.
    char pending[kPathBytes + 32];
    // Written after the report is closed, so the marker names a report that was written to its
    // end.
    stpcpy(stpcpy(stpcpy(pending, g_state.folder), "/"), kPendingName);
    const int marker = open(pending, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (marker >= 0) {
        Put(marker, path);
        close(marker);
    }
}

void OnFatalSignal(int sig) {
    WriteReport(sig);
    // The handler was reset on entry (SA_RESETHAND): end as the signal would have.
    raise(sig);
}

// The log sink. It formats the line here, in normal running, so the handler has only finished text
// to copy out. The count goes up last, once the slot is filled.
void KeepLine(LogLevel level, const std::string& text) {
    const int slot = g_state.nextLine.load() % CrashReporter::kLogLines;
    std::array<char, kLineBytes>& buffer = g_state.lines[size_t(slot)];
    const std::string line = Log::Line(level, text);
    const size_t n = std::min(line.size(), kLineBytes - 1);
    std::memcpy(buffer.data(), line.data(), n);
    buffer[n] = '\0';
    g_state.nextLine.fetch_add(1);
}

// Cuts `from` to fit and always terminates it; `size` must be at least 1.
void Copy(char* to, size_t size, const std::string& from) {
    const size_t n = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// Callback for dl_iterate_phdr, where a nonzero return ends the walk. An executable linked at a
// fixed address has a base of 0, so the subtraction in Symbolise works for it too.
int MainProgramBase(dl_phdr_info* info, size_t, void* base) {
    *static_cast<uintptr_t*>(base) = info->dlpi_addr;
    return 1; // the first entry is the program itself
}
} // namespace

namespace CrashReporter {

// Empty when there is no marker: the read fails and `path` stays as it was. The marker is left in
// place.
std::string PendingReport(const std::string& folder) {
    std::ifstream in(folder + "/" + kPendingName);
    std::string path;
    std::getline(in, path);
    return path;
}

bool Available() { return !kUnderAddressSanitizer; }

void AnnounceLastCrash() {
    const std::string folder = g_state.folder;
    const std::string last = PendingReport(folder);
    if (last.empty()) return;
    Log::Warning("Crash: the last run ended on a crash; its report is " + last);
    std::error_code ec;
    // Removing the marker makes this a one-time notice; the report itself stays. If the removal
    // fails, the error is ignored and the next run announces it again.
    std::filesystem::remove(folder + "/" + kPendingName, ec);
}

void Install(const std::string& folder, const std::string& version) {
    Copy(g_state.folder, sizeof g_state.folder, folder);
    Copy(g_state.version, sizeof g_state.version, version);
    // The copies above come first, so a repeated call can change the folder and version without a
    // second sink, and AnnounceLastCrash has its folder under AddressSanitizer too.
    if (g_state.installed || kUnderAddressSanitizer) return;
    g_state.installed = true;
    // readlink does not terminate its result, hence the spare byte. On failure the path is empty,
    // which Symbolise checks for.
    const ssize_t n = readlink("/proc/self/exe", g_state.executable, sizeof g_state.executable - 1);
    g_state.executable[n > 0 ? n : 0] = '\0';
    dl_iterate_phdr(MainProgramBase, &g_state.loadBase);
    // backtrace loads its unwinder on first use; load it now, not in the handler.
    void* warm[2];
    backtrace(warm, 2);
    g_state.sink = Log::AddSink(KeepLine);

    stack_t alt{};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    // Applies only to the thread that calls Install.
    sigaltstack(&alt, nullptr);
    struct sigaction action{};
    action.sa_handler = OnFatalSignal;
    // SA_RESETHAND restores the default action before the handler runs, so the same signal inside
    // it ends the process instead of looping. SA_NODEFER leaves the signal unblocked, so raise
    // acts at once. SA_ONSTACK selects the stack set above.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    // Comes last, when everything the handler reads is in place.
    for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
}

} // namespace CrashReporter
