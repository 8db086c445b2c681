/*
 * Sets up the main window and the plumbing every handler shares. The constructor gives each
 * control its caption and connects every event to a member handler. onLoad takes the folder lock,
 * finishes interrupted work, and fills the suggestion boxes and list names; it ends the program
 * when it cannot. guarded wraps handler bodies and turns catalogue failures and refusals into one
 * message. When the files on disk no longer match what is shown, it first calls showFilesAgain,
 * which reloads the lists and selects the previous list and title again.
 */
#include "main_window/main_window.h"

#include <filesystem>

#include "catalogue/byte_scan.h"
#include "catalogue/catalogue_error.h"
#include "catalogue/entry_rules.h"
#include "catalogue/file_names.h"
#include "catalogue/file_text.h"

namespace main_window {

using catalogue::CatalogueError;

// The header is 141 characters long (1+5+62+4+41+4+13+11), so each column name lines up over the
// titles that titleList shows.
const std::string kColumnHeader = " Title" + std::string(62, ' ') + "Type" + std::string(41, ' ') +
                                  "CD's" + std::string(13, ' ') + "Information";

MainWindow::MainWindow(const MainWindowControls& controls, ui::Platform& platform,
                       catalogue::Store& store)
    : c_(controls), platform_(platform), store_(store) {
    c_.window.setCaption(kMainWindowCaption);
    c_.listsLabel.setCaption("Current lists");
    c_.createListButton.setCaption("Create new list");
    c_.deleteListButton.setCaption("Delete list");
    c_.titleCountLabel.setCaption(kNoAmount);
    c_.articleSearchButton.setCaption("Search Art#");
    c_.deleteEntryButton.setCaption("Delete entry");
    c_.exportButton.setCaption("Export pemla");
    c_.exitButton.setCaption("Exit");
    c_.columnHeaderLabel.setCaption(kColumnHeader);
    // 26 is the same limit loadEntries sets for a list with the information column; lists without
    // that column allow 42.
    c_.titleEdit.setMaxLength(26);
    c_.typeBox.setText("Select type");
    c_.discsBox.setText("Disc(s)");
    std::vector<std::string> discs;
    // Offers "1" through "10" as the ten disc counts.
    for (int i = 1; i <= 10; ++i) discs.push_back(std::to_string(i));
    c_.discsBox.setItems(discs);
    c_.informationBox.setText("Info");
    c_.articleNumberLabel.setCaption("Art #");
    c_.addButton.setCaption("Add");
    c_.changeButton.setCaption("Change");
    c_.resetButton.setCaption("Reset");

    // Every callback holds this MainWindow's own pointer, so the window object must stay alive as
    // long as the controls can fire.
    c_.window.onLoad = [this] { onLoad(); };
    c_.window.onUnload = [this] { onUnload(); };
    c_.createListButton.onClick = [this] { onCreateListClicked(); };
    c_.exportButton.onClick = [this] { onExportClicked(); };
    c_.articleSearchButton.onClick = [this] { onArticleSearchClicked(); };
    c_.exitButton.onClick = [this] { onExitClicked(); };
    c_.listNames.onClick = [this] { onListNameClicked(); };
    c_.titleList.onClick = [this] { onTitleClicked(); };
    c_.resetButton.onClick = [this] { onResetClicked(); };
    c_.typeBox.onKeyPress = [this](int& key) { onTypeKey(key); };
    c_.discsBox.onKeyPress = [this](int& key) { onDiscsKey(key); };
    c_.informationBox.onKeyPress = [this](int& key) { onInformationKey(key); };
    c_.addButton.onClick = [this] { onAddClicked(); };
    c_.changeButton.onClick = [this] { onChangeClicked(); };
    c_.deleteEntryButton.onClick = [this] { onDeleteEntryClicked(); };
    c_.deleteListButton.onClick = [this] { onDeleteListClicked(); };
    c_.undoCommand.onClick = [this] { onUndoClicked(); };
    c_.redoCommand.onClick = [this] { onRedoClicked(); };
    c_.aboutCommand.setCaption("About");
    c_.aboutCommand.onClick = [this] { onAboutClicked(); };
    // history_ is still empty here, so the Edit menu starts with nothing to undo or redo.
    showEditMenu();
}

namespace {

// On failure the folder comes back exactly as given, so the error message still names something.
// Example: "base/data/../lists" becomes the absolute path ending in "base/lists".
std::string absoluteFolder(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(folder, ec);
    return ec ? folder : full.lexically_normal().string();
}

}  // namespace

void MainWindow::onLoad() {
    // Taken before anything is read or finished: a second copy must not touch a journal or a
    // staged file of the copy that holds the folder.
    lock_.reset();  // a window loaded again takes the lock again, not a second one beside it
    lock_ = std::make_unique<catalogue::FolderLock>(store_.folder());
    // Only the Taken state stops the start; every other lock state lets loading go on.
    if (lock_->state() == catalogue::FolderLock::State::Taken) {
        platform_.messageBox("Pemla is already running on the folder \"" +
                                 catalogue::shownName(absoluteFolder(store_.folder())) +
                                 "\". Use the window that is open there: a second copy could "
                                 "undo its changes, so this one ends without changing anything.",
                             ui::kCritical, "Error");
        // The return keeps the rest of onLoad from running even if endProgram comes back.
        platform_.endProgram(3);
        return;
    }
    try {
        // Runs before any read, so the suggestion files and the index are read in their finished
        // state.
        store_.recover();
        // An empty suggestion file throws, which is caught below and ends the program with status
        // 1.
        fillSuggestions("type.dat", c_.typeBox);
        fillSuggestions("information.dat", c_.informationBox);
        // Lists saved by earlier builds carry Latin-1 file names; they move to today's names
        // together. Should that fail, the start goes on and each such list says so when opened.
        const std::vector<std::string> lists = store_.readLines(catalogue::kIndexFile);
        guarded([&] { catalogue::renameLegacyListFiles(store_, lists); });
        loadListNames();
        // Skips the endProgram(1) that is reached only through the catch.
        return;
    } catch (const CatalogueError& error) {
        platform_.messageBox("Pemla cannot start: the file \"" +
                                 catalogue::shownName(error.file()) + "\" in the folder \"" +
                                 catalogue::shownName(absoluteFolder(store_.folder())) +
                                 "\" cannot be used (" + error.reason() + ").",
                             ui::kCritical, "Error");
    }
    platform_.endProgram(1);
}

// A file holding only its heading leaves the box with no items; a file with no lines at all is an
// error.
void MainWindow::fillSuggestions(const std::string& file, ui::ComboBox& box) {
    std::vector<std::string> lines = store_.readLines(file);
    if (lines.empty()) throw CatalogueError(file, "the file is empty");
    lines.erase(lines.begin());  // the heading line is never offered
    box.setItems(std::move(lines));
}

void MainWindow::onUnload() {
    // Each dialog that is set and loaded is unloaded in this order; null entries are skipped.
    for (ui::Window* dialog :
         {dialogs_.finder, dialogs_.exporter, dialogs_.newList, dialogs_.search}) {
        if (dialog != nullptr && dialog->isLoaded()) dialog->unload();
    }
}

void MainWindow::loadListNames() {
    // Clearing wholeList_ means no later edit treats an old listText_ as this list's full entry
    // file. The boxes are cleared before the read, so they stay empty if it throws.
    wholeList_.clear();
    c_.listNames.clear();
    c_.titleList.clear();
    // indexStamp_ records the index as read, and deleteList later compares against it.
    const std::string index = store_.readBytes(catalogue::kIndexFile, &indexStamp_);
    std::vector<std::string> names;
    for (std::string_view line : catalogue::splitLines(index)) names.emplace_back(line);
    c_.listNames.setItems(std::move(names));
}

void MainWindow::onCreateListClicked() {
    if (dialogs_.newList != nullptr) dialogs_.newList->show();
}

void MainWindow::onExportClicked() {
    // Beeps when no titles are shown, so there is nothing to export.
    if (c_.titleList.count() == 0) {
        platform_.beep();
        return;
    }
    if (dialogs_.exporter != nullptr) dialogs_.exporter->show();
}

void MainWindow::onArticleSearchClicked() {
    // A selected list is required; without one it beeps. With a list selected but no search
    // dialog, nothing happens and there is no beep.
    for (int i = 0; i < c_.listNames.count(); ++i) {
        if (c_.listNames.selected(i)) {
            if (dialogs_.search != nullptr) dialogs_.search->show();
            return;
        }
    }
    platform_.beep();
}

void MainWindow::onFindInAllListsClicked() {
    if (dialogs_.finder != nullptr) dialogs_.finder->show();
}

void MainWindow::onAboutClicked() {
    // PEMLA_VERSION is joined to the literals at compile time.
    platform_.messageBox("Pemla " PEMLA_VERSION "\r\nA catalogue of the titles you keep on discs.",
                         ui::kInformation, "About Pemla");
}

void MainWindow::onExitClicked() {
    platform_.endProgram(0);
}

std::string MainWindow::selectedList() const {
    std::string name;
    // When several rows are selected, the last one wins.
    for (int i = 0; i < c_.listNames.count(); ++i) {
        if (c_.listNames.selected(i)) name = c_.listNames.itemText(i);
    }
    return name;
}

namespace {

std::string errorText(const std::string& file, const std::string& reason) {
    return "The file \"" + catalogue::shownName(file) + "\" could not be used:\r\n" + reason + ".";
}

}  // namespace

void MainWindow::guarded(const std::function<void()>& body, bool busy) {
    catalogue::clearUpperVectorHalves();
    std::string prompt;
    bool stale = false;
    {
        // The optional ends at the closing brace, so the pointer is also gone while showFilesAgain
        // runs.
        std::optional<ui::BusyPointer> pointer;
        if (busy) pointer.emplace(platform_);
        try {
            body();
        } catch (const catalogue::ChangedOnDisk& error) {
            // A ChangedOnDisk that names the journal comes from finishing an earlier change, not
            // from a file this window read.
            prompt = error.file() == catalogue::kJournalName
                         ? std::string(
                               "An earlier change that was left unfinished has now been "
                               "completed, so nothing else was done.")
                         : "The file \"" + catalogue::shownName(error.file()) +
                               "\" was changed on disk after this window read it, so nothing "
                               "was written.";
            prompt +=
                "\r\nThe window now shows the files as they are; please make the change "
                "again.";
            // Stale failures reload the window. A plain CatalogueError or a Refusal leaves it as
            // it is. Any other exception propagates.
            stale = true;
        } catch (const catalogue::UnfinishedChange& error) {
            prompt = errorText(error.file(), error.reason()) +
                     "\r\nThe window now shows the files as they are.";
            stale = true;
        } catch (const CatalogueError& error) {
            prompt = errorText(error.file(), error.reason());
        } catch (const Refusal& refusal) {
            prompt = refusal.prompt;
        }
    }
    // The reload comes before the message, so the window behind the box already shows the current
    // files.
    if (stale) showFilesAgain();
    // An empty prompt means the body succeeded, so no box appears.
    if (!prompt.empty()) platform_.messageBox(prompt, ui::kCritical, "Error");
}

void MainWindow::showFilesAgain() {
    // The selections and the typed information are taken first, because loadListNames clears both
    // lists and loadEntries resets the information box.
    const std::string list = selectedList();
    const std::optional<std::string> title = selectedTitle();
    const std::string information = c_.informationBox.text();
    store_.trySettle();
    guarded([&] {
        loadListNames();
        // Each row whose name matches is selected and its entries loaded; a list that has gone
        // simply stays unselected.
        for (int i = 0; i < c_.listNames.count(); ++i) {
            if (c_.listNames.itemText(i) != list) continue;
            c_.listNames.setSelected(i, true);
            loadEntries(list);
            for (int j = 0; title && j < c_.titleList.count(); ++j) {
                if (c_.titleList.itemText(j) == *title) c_.titleList.setSelected(j, true);
            }
        }
    });
    // Puts back the information text that loadEntries replaced with "Info" or blanks.
    c_.informationBox.setText(information);
}

void MainWindow::showError(const std::string& file, const std::string& reason) {
    platform_.messageBox(errorText(file, reason), ui::kCritical, "Error");
}

}  // namespace main_window
