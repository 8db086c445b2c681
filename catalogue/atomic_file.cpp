#include "catalogue/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "catalogue/catalogue_error.h"
#include "catalogue/file_io.h"
#include "catalogue/store.h"

namespace catalogue {

using namespace file_io;

AtomicFile::AtomicFile(std::string fullPath, Sys& sys, Store* strays)
    : path_(std::move(fullPath)),
      shown_(baseName(path_)),
      staged_(stagedPathOf(path_)),
      sys_(sys),
      strays_(strays) {}

AtomicFile::~AtomicFile() {
    if (!done_) drop();
}

void AtomicFile::open() {
    refuseProtected(path_, shown_);
    // A FIFO or a device is written into by whoever reads it; a file renamed over it would
    // take its place for good. A link is replaced, whatever it leads to.
    refuseUnreplaceable(path_, shown_, true);
    const std::optional<mode_t> mode = modeOf(path_);
    // Staged copies in this folder that writes stopped dead left behind, their records lost with
    // them (a power cut, an older build, a program killed outside any catalogue folder), go
    // first: "NAME.PID.pemla-tmp" of a process that has ended. A running one's is its own.
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folderOf(path_), ec)) {
        const std::string name = item.path().filename().string();
        if (!name.ends_with(kTempSuffix)) continue;
        const std::string_view front =
            std::string_view(name).substr(0, name.size() - kTempSuffix.size());
        const std::size_t dot = front.rfind('.');
        const std::string_view digits = front.substr(dot == front.npos ? 0 : dot + 1);
        if (dot == front.npos || digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            continue;
        }
        const pid_t pid = std::stoi(std::string(digits));
        if (pid != ::getpid() && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
            sys_.unlink(item.path().string());
        }
    }
    if (strays_ != nullptr) {
        strays_->recordStrays({staged_});
        recorded_ = true;
    }
    fd_ = sys_.open(staged_, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0666);
    if (fd_ < 0) {
        const int err = errno;
        drop();
        throw osError(shown_, err);
    }
    if (mode) (void)::fchmod(fd_, *mode);
}

// Whatever was made goes, and so does its record.
void AtomicFile::drop() {
    done_ = true;
    if (fd_ >= 0) {
        sys_.close(fd_);
        sys_.unlink(staged_);
        fd_ = -1;
    }
    if (recorded_) strays_->clearStrays();
}

void AtomicFile::fail(int err) {
    drop();
    throw osError(shown_, err);
}

void AtomicFile::take(std::string_view piece) {
    if (fd_ < 0) open();
    if (const int err = writeFully(sys_, fd_, piece); err != 0) fail(err);
    // The disk takes this piece while the next is made: the flush at the end then waits for
    // little more than the last one. Only a hint, so a refusal changes nothing.
    (void)::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(piece.size()),
                            SYNC_FILE_RANGE_WRITE);
    written_ += piece.size();
}

void AtomicFile::passOn() {
    if (text_.empty()) return;
    take(text_);
    text_.clear();
}

void AtomicFile::write(std::string_view bytes) {
    passOn();
    while (!bytes.empty()) {
        const std::size_t size = std::min(bytes.size(), kPieceSize);
        take(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
}

void AtomicFile::commit() {
    passOn();
    if (fd_ < 0) open();
    if (sys_.fsync(fd_) != 0) fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (sys_.close(fd) != 0) {
        const int err = errno;
        sys_.unlink(staged_);
        fail(err);
    }
    if (sys_.rename(staged_, path_) != 0) {
        const int err = errno;
        sys_.unlink(staged_);
        fail(err);
    }
    done_ = true;
    if (recorded_) strays_->clearStrays();
    // The file is in place; a failed folder flush is tried once more before it is reported.
    const std::string folder = folderOf(path_);
    try {
        syncDirectory(sys_, folder, folder);
    } catch (const CatalogueError&) {
        syncDirectory(sys_, folder, folder);
    }
}

std::string stagedPathOf(const std::string& fullPath) {
    return fullPath + "." + std::to_string(::getpid()) + std::string(kTempSuffix);
}

void writeFileAtomically(const std::string& fullPath, std::string_view bytes, Sys& sys) {
    AtomicFile file(fullPath, sys);
    file.write(bytes);
    file.commit();
}

}  // namespace catalogue
