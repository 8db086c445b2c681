/*
 * Turns the raw POSIX calls, made through Sys, into whole-file reads and writes that close their
 * descriptor and throw with the user's name for the file on every failure. readAll and writeAll
 * take a FileStamp from fstat: device, inode, size and modification time, so a later stamp shows
 * whether the file changed. The refuse checks use stat or lstat directly and are meant to run
 * before anything changes. writeAll unlinks its half-written file whenever a step after opening it
 * fails.
 */
#include "catalogue/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "catalogue/catalogue_error.h"

namespace catalogue::file_io {

FileStamp stampFrom(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    return stamp;
}

std::string readAll(Sys& sys, const std::string& fullPath, const std::string& shown,
                    FileStamp* stamp, std::size_t limit) {
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; the fstat check below then
    // turns it away before any read.
    const int fd = sys.open(fullPath, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) throw osError(shown, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        sys.close(fd);
        throw osError(shown, err);
    }
    if (!S_ISREG(st.st_mode)) {
        sys.close(fd);
        if (S_ISDIR(st.st_mode)) throw osError(shown, EISDIR);
        throw CatalogueError(shown, "it is a FIFO or a device, not a file");
    }
    // The lambda closes the descriptor before it hands back the exception, so each throw of it
    // leaves nothing open.
    const auto tooLarge = [&] {
        sys.close(fd);
        return TooLarge(shown, "it holds more than " + std::to_string(limit) + " bytes");
    };
    // The size is checked again as the bytes come: the file may grow while it is read.
    if (static_cast<std::size_t>(st.st_size) > limit) throw tooLarge();
    // The stamp comes from the fstat made before reading.
    if (stamp != nullptr) *stamp = stampFrom(st);
    std::string bytes;
    // Room for a line past the end: adding an entry appends one to a file it has just read, and
    // a long list's file is then not moved to a bigger buffer.
    bytes.reserve(static_cast<size_t>(st.st_size) + 256);
    char buffer[65536];
    for (;;) {
        // An interrupted read is retried, so a signal does not end the file early; only a return
        // of 0 ends it.
        const ssize_t got = sys.read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            sys.close(fd);
            throw osError(shown, err);
        }
        if (got == 0) break;
        // With a limit of 100000 and 65536 bytes already read, a second full chunk makes 131072
        // and throws, having read at most one buffer past the limit.
        if (bytes.size() + static_cast<size_t>(got) > limit) throw tooLarge();
        bytes.append(buffer, static_cast<size_t>(got));
    }
    sys.close(fd);
    return bytes;
}

std::string baseName(const std::string& path) {
    // A path with no slash is returned whole; one ending in a slash gives an empty name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    // "list.csv" gives ".", "/list.csv" gives "/", and "a/b/list.csv" gives "a/b".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int writeFully(Sys& sys, int fd, std::string_view bytes) {
    // write may take fewer bytes than asked, so done advances by what it took. EINTR retries the
    // same range. errno is returned rather than thrown so that the caller can close and unlink
    // first.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = sys.write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

void writeAll(Sys& sys, const std::string& fullPath, const std::string& shown,
              std::string_view bytes, const mode_t* keepMode, bool durable, FileStamp* written) {
    // O_TRUNC overwrites a staged file left by an earlier try rather than appending to it.
    const int fd = sys.open(fullPath, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0666);
    if (fd < 0) throw osError(shown, errno);
    if (keepMode != nullptr) (void)::fchmod(fd, *keepMode);
    if (const int err = writeFully(sys, fd, bytes); err != 0) {
        sys.close(fd);
        sys.unlink(fullPath);
        throw osError(shown, err);
    }
    // The fsync comes before the close, so a durable file's bytes have reached the disk before the
    // caller goes on.
    if (durable && sys.fsync(fd) != 0) {
        const int err = errno;
        sys.close(fd);
        sys.unlink(fullPath);
        throw osError(shown, err);
    }
    // Taken after the last write, so the stamp is the one the file keeps once it is in place.
    struct stat st {};
    // A failed fstat leaves *written untouched rather than throwing.
    if (written != nullptr && ::fstat(fd, &st) == 0) *written = stampFrom(st);
    // close can report a deferred write error, so its failure also removes the file.
    if (sys.close(fd) != 0) {
        const int err = errno;
        sys.unlink(fullPath);
        throw osError(shown, err);
    }
}

void syncDirectory(Sys& sys, const std::string& folder, const std::string& shown) {
    // Opening the folder read-only and fsyncing it flushes its entries, such as a name a rename
    // just made.
    const int fd = sys.open(folder, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) throw osError(shown, errno);
    if (sys.fsync(fd) != 0) {
        const int err = errno;
        sys.close(fd);
        throw osError(shown, err);
    }
    sys.close(fd);
}

std::optional<mode_t> modeOf(const std::string& fullPath) {
    struct stat st {};
    if (::stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return st.st_mode & 07777;
}

void refuseProtected(const std::string& fullPath, const std::string& shown) {
    struct stat st {};
    // 0222 is the owner, group and other write bits. A missing path or a non-regular one passes
    // this check.
    if (::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) {
        throw osError(shown, EACCES);
    }
}

void refuseUnreplaceable(const std::string& fullPath, const std::string& shown, bool replacing) {
    struct stat st {};
    // lstat judges a symbolic link itself rather than its target, and a link passes even when
    // replacing. A missing target (ENOENT) passes, since it is yet to be created.
    if (::lstat(fullPath.c_str(), &st) != 0) {
        if (errno != ENOENT) throw osError(shown, errno);
        return;
    }
    if (S_ISDIR(st.st_mode)) throw osError(shown, EISDIR);
    // Nor is a FIFO or a device that the user put in a file's place replaced by a file.
    if (replacing && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        throw CatalogueError(shown, "it is a FIFO or a device, not a file");
    }
}

}  // namespace catalogue::file_io
