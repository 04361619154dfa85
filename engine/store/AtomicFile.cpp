/*
 * Replaces files whole through a temporary sibling and clears away siblings that dead processes
 * left behind. write() fills and syncs the temporary file, renames it over the target and then
 * syncs the folder; a failed system call up to the rename removes the temporary file and throws
 * StoreError, while a throw from the test hook leaves it there. The process id in each temporary
 * name is what both cleanup calls go by: they parse it and delete the file only if that process no
 * longer runs. read() and the cleanups do not tell the caller what went wrong.
 */
#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/StoreError.h"

namespace eng {

namespace {

constexpr const char* TEMP_MARK = ".tmp-";

// For target a.sol this gives a name like a.sol.tmp-1234-0, in the same folder so that the rename
// stays within one file system.
std::string tempPath(const std::string& path, unsigned serial) {
    return path + TEMP_MARK + std::to_string(::getpid()) + "-" + std::to_string(serial);
}

// The writer's process id of "<target>.tmp-<pid>-<serial>" after its prefix "<target>.tmp-", or 0
// when the rest is not "<pid>-<serial>".
pid_t writerIn(const std::string& rest) {
    auto dash = rest.find('-');
    // At most nine digits pass as a process id, so stol cannot overflow and the result fits a
    // 32-bit pid_t. "1234-0" gives 1234; "12-3-4" gives 0, as its serial holds a dash.
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9) return 0;
    auto digits = [](const std::string& t) { return t.find_first_not_of("0123456789") == std::string::npos; };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

// The writer's process id of "<target>.tmp-<pid>-<serial>", or 0 when the name is not one.
pid_t writerOf(const std::string& name, const std::string& target) {
    std::string prefix = target + TEMP_MARK;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    return writerIn(name.substr(prefix.size()));
}

// The same for a temporary file of any target.
pid_t writerOfAny(const std::string& name) {
    // The last mark counts, since a target's own name may contain one: "a.tmp-b.tmp-12-0" gives
    // 12.
    std::size_t mark = name.rfind(TEMP_MARK);
    if (mark == std::string::npos || mark == 0) return 0;
    return writerIn(name.substr(mark + std::strlen(TEMP_MARK)));
}

// A writer that is not this process and that no longer runs.
bool writerIsGone(pid_t writer) { return writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH; }

// Built on the first call, so it can be used whatever the order of static initialisation
// elsewhere.
AtomicFile::BeforeRenameHook& hook() {
    static AtomicFile::BeforeRenameHook h;
    return h;
}

// Reads errno, so it must run before another call can change it.
std::string errorText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Makes the rename itself survive a power loss. Errors are passed over, as the new file is already
// in place by then.
void syncFolder(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void AtomicFile::setBeforeRenameHookForTests(BeforeRenameHook h) { hook() = std::move(h); }

void AtomicFile::write(const std::string& path, const Bytes& bytes, unsigned mode) {
    static std::atomic<unsigned> counter{0};
    std::string temp = tempPath(path, counter++);
    // The counter keeps concurrent writes of this process apart, and O_EXCL makes open fail rather
    // than reuse an existing file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) throw StoreError(errorText("cannot create", temp));
    auto giveUp = [&](const std::string& why) {
        // The text is built first because close and unlink may overwrite errno.
        std::string message = errorText(why, temp);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw StoreError(message);
    };
    std::size_t done = 0;
    // write may take less than it was offered: after 4096 of 10000 bytes the next call offers the
    // remaining 5904. Empty bytes skip the loop and give an empty file.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            giveUp("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (::fsync(fd) != 0) giveUp("cannot sync");
    int closed = ::close(fd);
    // Keeps giveUp from closing the same number again, which another thread may have been given
    // since.
    fd = -1;
    if (closed != 0) giveUp("cannot close");
    if (hook()) {
        // A "crash" here leaves the temporary file behind, as a real one would.
        hook()(temp, path);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) giveUp("cannot rename");
    syncFolder(path);
}

std::optional<Bytes> AtomicFile::read(const std::string& path, std::size_t maxBytes) {
    // Without O_NONBLOCK a pipe in the file's place would wait for a writer forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    // Tested on the open descriptor, so the file checked is the file read even if the path is
    // replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    Bytes out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may have grown since fstat, so the limit is tested again before each append.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    // An empty file gives empty bytes, not none.
    return out;
}

void AtomicFile::removeStaleTemporaries(const std::string& path) {
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string name = target.filename().string();
    std::error_code ec;
    // Names are gathered first and removed after the walk, as it is unspecified whether an
    // iterator still shows entries deleted under it.
    std::vector<std::string> stale;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!writerIsGone(writerOf(entry, name))) continue;
        stale.push_back(it->path().string());
    }
    for (const auto& p : stale) ::unlink(p.c_str());
}

void AtomicFile::removeStaleTemporariesUnder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> stale;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // is_regular_file looks through a link to what it points at, so links need a test of their
        // own.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (writerIsGone(writerOfAny(it->path().filename().string()))) stale.push_back(it->path().string());
    }
    for (const auto& p : stale) ::unlink(p.c_str());
}

}  // namespace eng
