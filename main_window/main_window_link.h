#pragma once

#include <functional>
#include <string>

#include "catalogue/edit_history.h"
#include "ui/controls.h"

// What the dialogs reach of the main window, and nothing more.
namespace main_window {

// A refusal the user is told about in a message box (title "Error", style 16).
struct Refusal {
    std::string prompt;
};

class MainWindowLink {
  public:
    virtual ~MainWindowLink() = default;

    // The list selected in the list of lists, or an empty text when none is selected.
    virtual std::string selectedList() const = 0;
    // The open list's titles as the main window shows them.
    virtual const ui::ListBox& titles() const = 0;
    // Refills the list of lists from the list index and empties the titles. Throws
    // CatalogueError.
    virtual void loadListNames() = 0;
    // Shows a catalogue failure, naming the file and the reason, as every handler does.
    virtual void showError(const std::string& file, const std::string& reason) = 0;
    // Runs a handler body as the main window runs its own: a catalogue failure or a Refusal is
    // shown in a message box and the windows stay usable; with the busy pointer when asked.
    virtual void guarded(const std::function<void()>& body, bool busy = false) = 0;
    // Runs `change`, one change the user makes, keeping what it writes to the files as `step`
    // for Undo (`change` may complete the step's names). What it throws passes on, and nothing
    // is kept then; nothing is kept either when it wrote nothing.
    using StepChange = std::function<void(catalogue::EditStep& step)>;
    virtual void recordStep(catalogue::EditStep step, const StepChange& change) = 0;
    // The main window takes input, or not, while a dialog is open.
    virtual void setEnabled(bool enabled) = 0;
    // Brings the main window to the front.
    virtual void bringToFront() = 0;
    // Opens the list and selects the title in it, its fields filled, as the user's clicks on
    // them do: the title at `row` of the list when it is that title, else the first of that
    // name. Beeps when the main window takes no input or does not show the list or the title.
    virtual void openEntry(const std::string& list, const std::string& title, int row) = 0;
    // Whom the main window tells, once it wrote a change to a list's files (an edit, a list
    // created or deleted, an undo or a redo: `written`), or once the user opened a list. One
    // watcher at a time; an empty one tells no one.
    using ListWatcher = std::function<void(const std::string& list, bool written)>;
    virtual void watchLists(ListWatcher watcher) = 0;
};

// The part every dialog of the main window shares: the main window takes no input while the
// dialog is open. Loading the dialog's window disables the main window, then runs onLoad;
// every closing runs onUnload, then enables the main window and brings it to the front.
class MainWindowDialog {
  public:
    MainWindowDialog(const MainWindowDialog&) = delete;
    MainWindowDialog& operator=(const MainWindowDialog&) = delete;

    // What the dialog does when it opens and when it closes, around the main window's turn.
    virtual void onLoad() {}
    virtual void onUnload() {}

  protected:
    MainWindowDialog(ui::Window& window, MainWindowLink& main);
    ~MainWindowDialog() = default;

    MainWindowLink& main_;
};

}  // namespace main_window
