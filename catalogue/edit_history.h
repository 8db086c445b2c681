#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_error.h"
#include "catalogue/store.h"

// The changes made in a window, kept so that they can be taken back and made again exactly: for
// every step, each file it touched as it was before and as the step left it, byte for byte.
namespace catalogue {

// One change the user made: what it is called, where it was made, and its files.
struct EditStep {
    EditStep(std::string action, std::string subject, std::string list)
        : action(std::move(action)), subject(std::move(subject)), list(std::move(list)) {}

    std::string action;   // "Add", "Change", "Delete entry", "Create new list", "Delete list"
    std::string subject;  // the title or the list it was made on, as the menu names it
    std::string list;     // the list it changed, created or deleted
    // An entry's title before and after the step (nothing: no such entry before, or after).
    std::optional<std::string> titleBefore, titleAfter;
    // The list's titles differ by exactly these two: only they move when the step is undone.
    bool onlyTitleMoved = false;
    std::vector<FileChange> files;

    // `Delete entry "Alien"`.
    std::string description() const { return action + " \"" + subject + "\""; }
    // The bytes its files hold, both sides.
    std::size_t size() const;
};

// Undo or redo would replace a file that was changed since the step left it; nothing was written.
class StepOverwritten : public CatalogueError {
  public:
    using CatalogueError::CatalogueError;
};

// The steps to undo, newest last, and the steps undone that can be made again.
class EditHistory {
  public:
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    explicit EditHistory(std::size_t maxSteps = kMaxSteps, std::size_t maxBytes = kMaxBytes)
        : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

    // Keeps `step` as the next to undo. The steps undone before it can no longer be made again;
    // the oldest steps go while more than maxSteps are kept or their files hold more than
    // maxBytes (a step larger than that alone is not kept).
    void add(EditStep step);
    // The step undo() or redo() would take, or nullptr.
    const EditStep* nextUndo() const { return done_ > 0 ? &steps_[done_ - 1] : nullptr; }
    const EditStep* nextRedo() const { return done_ < steps_.size() ? &steps_[done_] : nullptr; }
    std::size_t size() const { return steps_.size(); }

    // Puts back every file of nextUndo() as it was before the step, in one transaction, and
    // returns the step, which becomes the next to redo. Throws StepOverwritten naming a file
    // that was changed since this window last wrote it, and CatalogueError as a commit does; the
    // history is unchanged then.
    const EditStep& undo(Store& store);
    // The same the other way: every file of nextRedo() as the step left it.
    const EditStep& redo(Store& store);

  private:
    // Replaces every file of `step` with what `to` says, in one transaction.
    void putBack(Store& store, const EditStep& step, std::optional<std::string> FileChange::*to);

    std::size_t maxSteps_, maxBytes_;
    std::deque<EditStep> steps_;  // the first done_ can be undone, the rest redone
    std::size_t done_ = 0;
    std::size_t bytes_ = 0;
    // Each file of the steps as this window last left it: a file stamped otherwise was changed
    // by someone else since, and no step may replace it.
    std::map<std::string, FileStamp> leftAs_;
};

}  // namespace catalogue
