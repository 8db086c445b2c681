// Adding, changing and deleting entries, and deleting lists: the window confirms, the catalogue
// makes the change as one transaction, and the window shows the outcome.
#include "catalogue/entry_rules.h"
#include "main_window/main_window.h"

namespace main_window {

namespace {

// A refused change is shown as every refusal is.
void requireDone(const catalogue::EditResult& result) {
    // An EditResult that tests false carries its refusal text; throwing it lets guarded show that
    // text.
    if (!result) throw Refusal{result.refusal};
}

}  // namespace

// The same four fields onAddClicked reads, but checked: entryRefusal returns a non-empty text for
// a value it rejects.
catalogue::Entry MainWindow::fieldsAsEntry() const {
    catalogue::Entry entry{c_.titleEdit.text(), c_.typeBox.text(), c_.discsBox.text(),
                           c_.informationBox.text()};
    if (std::string refusal = catalogue::entryRefusal(entry); !refusal.empty()) {
        throw Refusal{std::move(refusal)};
    }
    return entry;
}

catalogue::OpenList MainWindow::openList(const std::string& list, int titles) const {
    // The flag tells the catalogue whether listText_ and listStamp_ are the full read of this very
    // list. After a failed load, or with another list loaded, it is false.
    return {list, listText_, listStamp_, wholeList_ == list, titles};
}

void MainWindow::onAddClicked() {
    guarded([&] {
        // Runs before anything is read for the change, so a completed earlier change surfaces as
        // ChangedOnDisk and the window reloads.
        finishEarlierChange();
        const std::string list = selectedList();
        if (list.empty()) {
            // Nothing to store the entry in: the fields keep what was typed for when a list is
            // open.
            throw Refusal{
                "No list is open, so the title was not added. Select the list to add it "
                "to, then press Add again."};
        }
        const catalogue::Entry entry{c_.titleEdit.text(), c_.typeBox.text(), c_.discsBox.text(),
                                     c_.informationBox.text()};
        catalogue::EditResult result;
        // The callback fills the step as the catalogue reports the result. onlyTitleMoved holds
        // only when the added title is known.
        recordStep({"Add", entry.title, list}, [&](catalogue::EditStep& step) {
            result = catalogue::addEntry(store_, openList(list, entryCount_), entry);
            step.titleAfter = entry.title;
            step.onlyTitleMoved = result.addedTitle.has_value();
        });
        requireDone(result);
        showEditedEntries(list, result);
        // Reached only on success; a refusal throws past it, so the typed fields survive for
        // another try.
        resetEntryFields();
    });
    // Focus returns to the title box whether the add succeeded or not.
    c_.titleEdit.setFocus();
}

void MainWindow::onChangeClicked() {
    // Taken outside guarded; with no title selected there is only a message and nothing is
    // written.
    const std::optional<std::string> oldTitle = selectedTitle();
    if (!oldTitle) {
        platform_.messageBox("Select the entry to change in the list first.", ui::kCritical,
                             "Error");
        return;
    }
    guarded([&] {
        finishEarlierChange();
        // A value the files cannot hold is refused before the user is asked.
        const catalogue::Entry entry = fieldsAsEntry();
        if (platform_.messageBox("Are ya sure yo want to change selected entry?", ui::kYesNo,
                                 "Change item") != ui::Answer::Yes) {
            resetEntryFields();
            return;
        }
        const std::string list = selectedList();
        if (list.empty()) {
            resetEntryFields();
            return;
        }
        catalogue::EditResult result;
        recordStep({"Change", *oldTitle, list}, [&](catalogue::EditStep& step) {
            result = catalogue::changeEntry(store_, openList(list, entryCount_), *oldTitle, entry);
            // Prefers the title the catalogue actually removed and falls back to the one selected.
            step.subject = result.removedTitle.value_or(*oldTitle);
            step.titleBefore = step.subject;
            step.titleAfter = entry.title;
            // True only when both the removed and the added title are known.
            step.onlyTitleMoved = result.removedTitle && result.addedTitle;
        });
        requireDone(result);
        showEditedEntries(list, result);
        resetEntryFields();
    });
}

void MainWindow::onDeleteEntryClicked() {
    const std::optional<std::string> title = selectedTitle();
    if (!title) return;
    // kSecondDefault makes the second answer, No, the default.
    if (platform_.messageBox("Are ya sure yo want to DELETE selected entry?",
                             ui::kYesNo | ui::kSecondDefault, "Change item") != ui::Answer::Yes) {
        return;
    }
    const std::string list = selectedList();
    if (list.empty()) {
        resetEntryFields();
        return;
    }
    guarded([&] {
        finishEarlierChange();
        catalogue::EditResult result;
        recordStep({"Delete entry", *title, list}, [&](catalogue::EditStep& step) {
            // The title count comes from titleList here, where add and change use entryCount_.
            result = catalogue::deleteEntry(store_, openList(list, c_.titleList.count()), *title);
            step.subject = result.removedTitle.value_or(*title);
            step.titleBefore = step.subject;
            step.onlyTitleMoved = result.removedTitle.has_value();
        });
        requireDone(result);
        // An emptied list is read again in full rather than having a row removed.
        if (result.emptied) {
            loadEntries(list);
            resetEntryFields();
            return;
        }
        // The fields keep the deleted entry's values, so it can be added back at once; loading
        // sets up the information box, which would otherwise lose its value.
        const std::string information = c_.informationBox.text();
        showEditedEntries(list, result);
        c_.informationBox.setText(information);
    });
}

void MainWindow::onDeleteListClicked() {
    const std::string name = selectedList();
    if (name.empty()) return;
    // Both answers must be Yes. The second question is asked only after the first is Yes.
    if (platform_.messageBox("ARE YA SURE YA WANT TO DELETE THE SELECTED LIST?",
                             ui::kYesNo | ui::kSecondDefault, "DELETE?") != ui::Answer::Yes ||
        platform_.messageBox("ARE YA REALLY SURE?",
                             ui::kYesNo | ui::kExclamation | ui::kSecondDefault,
                             "DELETE?") != ui::Answer::Yes) {
        return;
    }
    guarded([&] {
        finishEarlierChange();
        recordStep({"Delete list", name, name}, [&](catalogue::EditStep&) {
            // The last-list flag is true when only one name is shown. listStamp_ is passed only
            // when this list's entry file is held whole, otherwise null.
            catalogue::deleteList(store_, name, indexStamp_, c_.listNames.count() == 1,
                                  wholeList_ == name ? &listStamp_ : nullptr);
        });
        // Reloading also empties titleList and clears wholeList_, so no later edit can use the
        // deleted list's text.
        loadListNames();
    });
}

}  // namespace main_window
