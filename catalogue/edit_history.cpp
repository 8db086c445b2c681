/*
 * Keeps the list of EditSteps to undo and redo, and replays a step's files through one Store
 * transaction. add() drops the undone tail and then the oldest steps beyond the limits. undo() and
 * redo() both go through putBack(). putBack() checks each file's stamp against leftAs_ before
 * writing, and records the new stamps only once the commit has succeeded.
 */
#include "catalogue/edit_history.h"

namespace catalogue {

void EditHistory::putBack(Store& store, const EditStep& step,
                          std::optional<std::string> FileChange::*to) {
    Transaction t = store.begin();
    for (const FileChange& file : step.files) {
        // add() records a stamp for every file of every step it is given, and never erases one, so
        // at() finds each name here.
        const FileStamp& left = leftAs_.at(file.name);
        if (!(store.stampOf(file.name) == left)) {
            throw StepOverwritten(file.name, "it was changed after this window wrote it");
        }
        // A write by another program from here to the commit is refused there.
        t.expect(file.name, left);
        if (const std::optional<std::string>& bytes = file.*to) {
            t.writeBytes(file.name, *bytes);
        } else {
            t.remove(file.name);
        }
    }
    t.commit();
    // Updated only after commit() returns, so a throw earlier leaves leftAs_ as it was and the
    // step can be tried again.
    for (const FileChange& file : step.files) leftAs_[file.name] = t.written(file.name);
}

std::size_t EditStep::size() const {
    std::size_t bytes = 0;
    for (const FileChange& file : files) {
        bytes += (file.before ? file.before->size() : 0) + (file.after ? file.after->size() : 0);
    }
    return bytes;
}

void EditHistory::add(EditStep step) {
    for (const FileChange& file : step.files) leftAs_[file.name] = file.stamp;
    // Steps past done_ are the undone ones. With 5 steps and done_ at 3, steps 4 and 5 are dropped
    // and the new step becomes the fourth.
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().size();
        steps_.pop_back();
    }
    bytes_ += step.size();
    steps_.push_back(std::move(step));
    // A step larger than maxBytes_ by itself is also popped here, which leaves the deque empty.
    while (!steps_.empty() && (steps_.size() > maxSteps_ || bytes_ > maxBytes_)) {
        bytes_ -= steps_.front().size();
        steps_.pop_front();
    }
    done_ = steps_.size();
}

const EditStep& EditHistory::undo(Store& store) {
    // With done_ at 0 the index wraps to the largest size_t, which at() rejects with
    // std::out_of_range before anything is written.
    const EditStep& step = steps_.at(done_ - 1);
    putBack(store, step, &FileChange::before);
    // Changed only after putBack() returned, so a failed transaction leaves the step as the next
    // to undo.
    --done_;
    return step;
}

const EditStep& EditHistory::redo(Store& store) {
    const EditStep& step = steps_.at(done_);
    putBack(store, step, &FileChange::after);
    ++done_;
    return step;
}

}  // namespace catalogue
