#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/edit_history.h"
#include "catalogue/folder_lock.h"
#include "catalogue/list_edits.h"
#include "catalogue/records.h"
#include "catalogue/store.h"
#include "main_window/main_window_link.h"
#include "ui/controls.h"
#include "ui/platform.h"

// The main window: the lists, the open list's titles, the entry fields and their buttons.
namespace main_window {

struct MainWindowControls {
    ui::Window& window;
    ui::Label& listsLabel;
    ui::ListBox& listNames;
    ui::Button& createListButton;
    ui::Button& deleteListButton;
    ui::Label& titleCountLabel;
    ui::ListBox& titleList;
    ui::Button& articleSearchButton;
    ui::Button& deleteEntryButton;
    ui::Button& exportButton;
    ui::Button& exitButton;
    ui::Label& columnHeaderLabel;
    ui::TextBox& titleEdit;
    ui::ComboBox& typeBox;
    ui::ComboBox& discsBox;
    ui::ComboBox& informationBox;
    ui::Label& articleNumberLabel;
    ui::TextBox& articleNumberEdit;  // read-only
    ui::Button& addButton;
    ui::Button& changeButton;
    ui::Button& resetButton;
    ui::MenuCommand& undoCommand;
    ui::MenuCommand& redoCommand;
    ui::MenuCommand& aboutCommand;
};

// The dialogs the main window opens; any may be missing.
struct DialogWindows {
    ui::Window* newList = nullptr;
    ui::Window* exporter = nullptr;
    ui::Window* search = nullptr;
    ui::Window* finder = nullptr;
};

inline constexpr const char* kMainWindowCaption = "Pemla " PEMLA_VERSION "Beta";
inline constexpr const char* kNoAmount = "... amount ...";
// One space, "Title", 62 spaces, "Type", 41 spaces, "CD's", 13 spaces, "Information".
extern const std::string kColumnHeader;

class MainWindow : public MainWindowLink {
  public:
    // Sets the captions and initial texts and wires every event to its handler.
    MainWindow(const MainWindowControls& controls, ui::Platform& platform, catalogue::Store& store);

    void setDialogs(const DialogWindows& dialogs) { dialogs_ = dialogs; }
    const MainWindowControls& controls() const { return c_; }
    ui::Platform& platform() { return platform_; }
    catalogue::Store& store() { return store_; }

    // Start-up: locks the folder, finishes an interrupted save, fills the suggestion boxes and
    // the lists. On a failure it says which file cannot be used in which folder and ends the
    // program with status 1; when another copy holds the folder it says so, naming the folder,
    // and ends with status 3. Either way nothing is written.
    void onLoad();
    // Closing the window unloads the export dialog, then the new-list dialog (and the search).
    void onUnload();

    // Refills listNames from the list index and empties titleList. Throws CatalogueError.
    void loadListNames() override;

    void onCreateListClicked();
    void onExportClicked();
    void onArticleSearchClicked();
    // Find menu: shows the window that finds titles in every list.
    void onFindInAllListsClicked();
    void onExitClicked();

    // Opening a list: a click in listNames loads the selected list.
    void onListNameClicked();
    // Reads a list's entry and flag files into listText_, entryCount_, titleList and
    // titleCountLabel, and sets up the title length and the information box. Throws CatalogueError;
    // the list is then shown empty and its entry file is not written until it loads whole.
    void loadEntries(const std::string& name);
    // Shows the list after an add, change or delete left it as `result` says, as loadEntries
    // would show it: where the one title that changed is known, only it moves in titleList and
    // nothing is read again. Throws CatalogueError as loadEntries does.
    void showEditedEntries(const std::string& name, catalogue::EditResult& result);

    // Selecting an entry fills the entry fields and its article number.
    void onTitleClicked();
    void resetEntryFields();
    void onResetClicked() { resetEntryFields(); }
    void onTypeKey(int& key) { limitTyping(c_.typeBox, 17, key); }
    void onDiscsKey(int& key) { limitTyping(c_.discsBox, 6, key); }
    void onInformationKey(int& key) { limitTyping(c_.informationBox, 16, key); }

    void onAddClicked();
    void onChangeClicked();
    void onDeleteEntryClicked();
    void onDeleteListClicked();

    // Edit menu: takes back the newest change made in this window, or makes the newest one
    // taken back again, and shows its list with the title it concerns selected. Refused, with
    // nothing written, when a file it would replace was changed since. Without a step it beeps.
    void onUndoClicked() { takeStep(true); }
    void onRedoClicked() { takeStep(false); }
    // Help menu: the program's name and version.
    void onAboutClicked();
    const catalogue::EditHistory& history() const { return history_; }
    void recordStep(catalogue::EditStep step, const StepChange& change) override;

    // Whether a list has the information column: lists made by older copies may have no flag
    // file, and they have it. Throws CatalogueError when the flag file cannot be read.
    bool hasInformation(const std::string& list);

    // The selected list's name, or an empty text when none is selected.
    std::string selectedList() const override;
    const ui::ListBox& titles() const override { return c_.titleList; }
    void setEnabled(bool enabled) override { c_.window.setEnabled(enabled); }
    void bringToFront() override { c_.window.bringToFront(); }
    void openEntry(const std::string& list, const std::string& title, int row) override;
    void watchLists(ListWatcher watcher) override { watcher_ = std::move(watcher); }

    using Refusal = main_window::Refusal;

    // Runs a handler body, with the busy pointer when asked; a catalogue failure is shown as a
    // message naming the file and the reason, a Refusal as its prompt, and the window stays
    // usable. When the files on disk are no longer the ones the window shows (changed behind its
    // back, or a change left unfinished), the window shows them again as they are now. The busy
    // pointer is off before any message shows.
    void guarded(const std::function<void()>& body, bool busy = false) override;
    // Shows a catalogue failure the way every handler does.
    void showError(const std::string& file, const std::string& reason) override;

  private:
    void fillSuggestions(const std::string& file, ui::ComboBox& box);
    void limitTyping(ui::ComboBox& box, std::size_t limit, int& key);
    // The fields as an entry, refused when a value could not be stored safely.
    catalogue::Entry fieldsAsEntry() const;
    // The open list as the changes to `list` are computed from it.
    catalogue::OpenList openList(const std::string& list, int titles) const;
    // The selected row of titleList, or nothing.
    std::optional<std::string> selectedTitle() const;
    // Fills the entry fields and the article number from the selected title.
    void showSelectedEntry();
    // Names the next steps in the Edit menu, greyed out when there are none.
    void showEditMenu();
    void takeStep(bool undo);
    // Shows what an undo (or redo) of `step` left: its list, its title selected.
    void showStep(const catalogue::EditStep& step, bool undone);
    // Reads the lists and the open list again, keeping the selections and the typed fields.
    void showFilesAgain();
    // Every change starts here: a change left unfinished is finished first, and when that moved
    // files the window shows is refused (ChangedOnDisk naming the journal) and shows them again.
    void finishEarlierChange() { catalogue::finishEarlierChange(store_); }
    void tellWatcher(const std::string& list, bool written) {
        if (watcher_) watcher_(list, written);
    }

    // The open list's entry file as read, and how many titles it holds.
    std::string listText_;
    int entryCount_ = 0;
    // The list whose entry file listText_ holds whole; empty after a failed or no load.
    std::string wholeList_;
    // The entry file and the index as they were read, for the writes computed from them.
    catalogue::FileStamp listStamp_, indexStamp_;
    std::unique_ptr<catalogue::FolderLock> lock_;
    catalogue::EditHistory history_;
    ListWatcher watcher_;

    MainWindowControls c_;
    ui::Platform& platform_;
    catalogue::Store& store_;
    DialogWindows dialogs_;
};

}  // namespace main_window
