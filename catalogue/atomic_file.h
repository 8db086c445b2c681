#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "catalogue/sys.h"

namespace catalogue {

class Store;

// Bytes made in order and passed on a piece at a time, so that a long report never has to sit
// whole in memory: what is appended to text() is passed on by spill() once it holds a piece.
class Pieces {
  public:
    static constexpr std::size_t kPieceSize = 256 * 1024;

    explicit Pieces(std::size_t pieceSize = kPieceSize) : pieceSize_(pieceSize) {
        // Room for a piece and the row that fills it, so that appending never moves the text.
        if (pieceSize != kWhole) text_.reserve(pieceSize + pieceSize / 4);
    }
    virtual ~Pieces() = default;
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    std::string& text() { return text_; }
    void spill() {
        if (text_.size() >= pieceSize_) passOn();
    }

  protected:
    static constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
    // Passes on what text() holds and empties it.
    virtual void passOn() = 0;
    std::string text_;

  private:
    std::size_t pieceSize_;
};

// Pieces kept together in memory: a report for standard output, or for a check.
class WholeText : public Pieces {
  public:
    WholeText() : Pieces(kWhole) {}
    std::string finish() { return std::move(text_); }

  private:
    void passOn() override {}
};

// A file written atomically, piece by piece: a staged copy beside the target takes each piece as
// it comes, and the system starts putting it on disk at once. commit() flushes the copy and renames
// it over the target, whose permission bits it keeps; until then nothing at the target changes, and
// a file dropped uncommitted removes its copy. With `strays`, the copy is recorded there before it
// is made, so that a start after a kill removes it. Throws CatalogueError naming the target (the
// folder, for its flush).
class AtomicFile : public Pieces {
  public:
    explicit AtomicFile(std::string fullPath, Sys& sys = realSys(), Store* strays = nullptr);
    ~AtomicFile() override;

    // Writes `bytes` as they are, after what text() holds.
    void write(std::string_view bytes);
    void commit();

  private:
    void passOn() override;
    void open();
    // Writes one piece, or fails the file.
    void take(std::string_view piece);
    [[noreturn]] void fail(int err);
    void drop();

    std::string path_, shown_, staged_;
    Sys& sys_;
    Store* strays_;
    int fd_ = -1;
    std::size_t written_ = 0;
    bool done_ = false;
    bool recorded_ = false;
};

// Where a file's staged copy is made while it is written.
std::string stagedPathOf(const std::string& fullPath);

// Writes one file atomically, outside any catalogue folder (reports), as AtomicFile does.
void writeFileAtomically(const std::string& fullPath, std::string_view bytes, Sys& sys = realSys());

}  // namespace catalogue
