// Undo and Redo: every change made in the window is kept with its files before and after, and
// the Edit menu takes it back or makes it again.
#include "catalogue/file_names.h"
#include "catalogue/file_text.h"
#include "catalogue/records.h"
#include "main_window/main_window.h"

namespace main_window {

void MainWindow::recordStep(catalogue::EditStep step, const StepChange& change) {
    // While `change` runs, the store adds every file it writes to step.files. The pointer is
    // cleared on both the throwing path and the normal path, because `step` is then moved into the
    // history and later writes must not reach it.
    store_.recordChanges(&step.files);
    try {
        change(step);
    } catch (...) {
        store_.recordChanges(nullptr);
        throw;
    }
    store_.recordChanges(nullptr);
    // A change that wrote no file leaves the history and the watcher untouched, but the Edit menu
    // is redrawn either way.
    if (!step.files.empty()) {
        tellWatcher(step.list, true);
        history_.add(std::move(step));
    }
    showEditMenu();
}

void MainWindow::showEditMenu() {
    // Each caption names the step it would act on, for example "Undo " followed by that step's
    // description, and the command is disabled when there is no such step.
    const catalogue::EditStep* undo = history_.nextUndo();
    c_.undoCommand.setCaption(undo ? "Undo " + undo->description() : "Undo");
    c_.undoCommand.setEnabled(undo != nullptr);
    const catalogue::EditStep* redo = history_.nextRedo();
    c_.redoCommand.setCaption(redo ? "Redo " + redo->description() : "Redo");
    c_.redoCommand.setEnabled(redo != nullptr);
}

void MainWindow::takeStep(bool undo) {
    // The body runs guarded, so the Refusal thrown below becomes a message box, and showEditMenu
    // still runs afterwards.
    guarded([&] {
        finishEarlierChange();
        const catalogue::EditStep* next = undo ? history_.nextUndo() : history_.nextRedo();
        // With nothing to undo or redo, the user only gets a beep.
        if (next == nullptr) {
            platform_.beep();
            return;
        }
        try {
            const catalogue::EditStep& step = undo ? history_.undo(store_) : history_.redo(store_);
            tellWatcher(step.list, true);
            showStep(step, undo);
        } catch (const catalogue::StepOverwritten& error) {
            // A file was changed on disk since this window wrote it. The display is read again
            // before the refusal is shown.
            showFilesAgain();
            throw Refusal{next->description() +
                          (undo ? " cannot be undone" : " cannot be made again") + ": the file \"" +
                          catalogue::shownName(error.file()) +
                          "\" was changed on disk after this window wrote it. Nothing was "
                          "written."};
        }
    });
    showEditMenu();
}

namespace {

// Finds the change to the list's entry file among the step's files, or null when the step did not
// touch that file.
const catalogue::FileChange* entryFileOf(const catalogue::EditStep& step) {
    const std::string name = catalogue::entryFile(step.list);
    for (const catalogue::FileChange& file : step.files) {
        if (file.name == name) return &file;
    }
    return nullptr;
}

}  // namespace

void MainWindow::showStep(const catalogue::EditStep& step, bool undone) {
    resetEntryFields();
    // A list created or deleted names no title: the lists are read again, and the list is
    // opened where it is back.
    const bool entryStep = step.titleBefore || step.titleAfter;
    // List steps, and steps on a list other than the selected one, select the list in listNames
    // and load it whole. If the list is not in listNames, for example after a creation is undone,
    // nothing more is shown.
    if (!entryStep || selectedList() != step.list) {
        if (!entryStep) loadListNames();
        bool listed = false;
        for (int i = 0; i < c_.listNames.count() && !listed; ++i) {
            listed = c_.listNames.itemText(i) == step.list;
            if (listed) c_.listNames.setSelected(i, true);
        }
        if (!listed) return;
        loadEntries(step.list);
    } else if (const catalogue::FileChange* entries = entryFileOf(step);
               entries && (undone ? entries->before : entries->after) && step.onlyTitleMoved &&
               wholeList_ == step.list) {
        // The list box moves the one title back, as after the change itself.
        catalogue::EditResult moved;
        moved.entries = catalogue::toFileText(*(undone ? entries->before : entries->after));
        moved.stamp = store_.stampOf(entries->name);
        moved.removedTitle = undone ? step.titleAfter : step.titleBefore;
        moved.addedTitle = undone ? step.titleBefore : step.titleAfter;
        showEditedEntries(step.list, moved);
    } else {
        loadEntries(step.list);
    }
    // The title reselected is the one as it now stands on disk, which is titleBefore after an
    // undo. The first row with exactly that text is chosen.
    const std::optional<std::string>& title = undone ? step.titleBefore : step.titleAfter;
    for (int i = 0; title && i < c_.titleList.count(); ++i) {
        if (c_.titleList.itemText(i) != *title) continue;
        c_.titleList.setSelected(i, true);
        showSelectedEntry();
        break;
    }
}

}  // namespace main_window
