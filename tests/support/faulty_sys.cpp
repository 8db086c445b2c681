/*
 * Wraps each system call so a test can fail it on purpose, cut short its writes or kill the
 * process at a chosen step. Every wrapped call goes through fault() first, which counts it overall
 * and per kind and decides whether it fails with a set errno. Open records each descriptor's path
 * so later calls on it can name their file, and the destructor reports any left unclosed. inChild
 * runs a body in a forked child, so a kill step ends only the child, and killed reads its status.
 */
#include "tests/support/faulty_sys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace test_support {

const char* sysCallName(SysCall kind) {
    // The order must follow SysCall's values, since the value indexes this array.
    static const char* const names[] = {"open",  "read",   "write", "fsync",
                                        "close", "rename", "unlink"};
    return names[static_cast<std::size_t>(kind)];
}

// Every file the program opened it has closed again, on every path, a failed one included.
FaultySys::~FaultySys() {
    for (const auto& [fd, file] : openFiles_) {
        ADD_FAILURE() << "left open: " << file.path;
        ::close(fd);
    }
}

bool FaultySys::fault(SysCall kind, const Hit& file) {
    // A kill step of k raises SIGKILL at the k-th wrapped call, before that call is counted or
    // made.
    if (killStep_ > 0 && steps_ + 1 == killStep_) ::raise(SIGKILL);
    ++steps_;
    const int count = ++counts_[static_cast<std::size_t>(kind)];
    if (const int err = before ? before(kind, file.path) : 0; err != 0) {
        errno = err;
        return true;
    }
    const auto& p = planned_;
    // With at 2 and times 3, the second to fourth calls of the planned kind fail; hit_ keeps only
    // the first file failed.
    if (p.at > 0 && kind == p.kind && count >= p.at && count < p.at + p.times) {
        if (!hit_) hit_ = file;
        errno = p.errnum;
        return true;
    }
    return false;
}

int FaultySys::open(const std::string& path, int flags, mode_t mode) {
    // The hit marks a read-only open of a file, not of a directory.
    const Hit file{path, (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0};
    if (fault(SysCall::Open, file)) return -1;
    const int fd = Sys::open(path, flags, mode);
    if (fd >= 0) openFiles_[fd] = file;
    return fd;
}

ssize_t FaultySys::read(int fd, void* buffer, size_t size) {
    if (fault(SysCall::Read, {openFiles_[fd].path, true})) return -1;
    return Sys::read(fd, buffer, size);
}

ssize_t FaultySys::write(int fd, const void* buffer, size_t size) {
    if (fault(SysCall::Write, {openFiles_[fd].path, false})) return -1;
    // A nonzero cap makes each write pass at most that many bytes, so callers see short writes.
    return Sys::write(fd, buffer, writeCap_ > 0 ? std::min(size, writeCap_) : size);
}

int FaultySys::fsync(int fd) {
    if (fault(SysCall::Fsync, {openFiles_[fd].path, false})) return -1;
    return Sys::fsync(fd);
}

int FaultySys::close(int fd) {
    const bool failed = fault(SysCall::Close, openFiles_[fd]);
    // Erased before the result is known, so a failed close is not reported as left open.
    openFiles_.erase(fd);
    if (failed) {
        // Linux frees the descriptor even when close reports an error.
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return Sys::close(fd);
}

int FaultySys::rename(const std::string& from, const std::string& to) {
    // A rename is matched by its target path.
    if (fault(SysCall::Rename, {to, false})) return -1;
    return Sys::rename(from, to);
}

int FaultySys::unlink(const std::string& path) {
    if (fault(SysCall::Unlink, {path, false})) return -1;
    return Sys::unlink(path);
}

int inChild(const std::function<void()>& body) {
    // Output is flushed first so that the child repeats none of it (std::cout writes to stdio).
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        try {
            body();
        } catch (...) {
            ::_exit(100);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

bool killed(int status) {
    return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace test_support
