#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/store.h"
#include "find/find_index.h"
#include "find/found_rows.h"
#include "main_window/main_window_link.h"
#include "ui/controls.h"
#include "ui/platform.h"

// The window that finds titles in every list as the user types. It stays open beside the main
// window, which it reaches through the main window's link only.
namespace find_window {

struct FindWindowControls {
    ui::Window& window;
    ui::TextBox& searchEdit;
    ui::ComboBox& scopeBox;  // pick-only
    ui::ComboBox& fieldBox;  // pick-only
    ui::CheckBox& exactCheck;
    ui::Table& resultTable;
    ui::Label& amountLabel;
    ui::Label& problemLabel;
    ui::Button& saveButton;
    ui::Button& closeButton;
};

inline constexpr const char* kFindCaption = "Find in all lists";
inline constexpr const char* kAllLists = "All lists";
inline constexpr const char* kOpenList = "The list open in the main window";
inline constexpr const char* kFieldCaptions[] = {"Any field", "Title", "Type", "Information",
                                                 "Article number"};

// A count with its thousands grouped: "1,015,777".
std::string groupedNumber(std::size_t value);

class FindWindow {
  public:
    // Sets the captions and the choices and wires the window's events to its handlers. The
    // search box's, the choices' and the check box's changes are the view's to wire to
    // onQueryChanged.
    FindWindow(const FindWindowControls& controls, ui::Platform& platform, catalogue::Store& store,
               main_window::MainWindowLink& main);
    FindWindow(const FindWindow&) = delete;
    FindWindow& operator=(const FindWindow&) = delete;

    // Opening reads every list into the index (with the busy pointer) and starts following the
    // main window's changes; when the list of lists cannot be read, a message says so and the
    // window closes again. Closing forgets the index.
    void onLoad();
    void onUnload();

    // The text, the scope, the field or the exact check changed: shows what the query finds. A
    // longer text that holds the one before looks only among the rows shown.
    void onQueryChanged();
    // A heading clicked: the rows sorted by its column, the same one again the other way.
    void onSortClicked(int column);
    // Enter or a double click on a row: the main window opens its list and selects its title.
    void onRowActivated();
    // "Save as CSV...": the rows shown, in their order, to the file the user chooses (".csv" is
    // added to a name without it). A file that cannot be written is named in a message.
    void onSaveClicked();
    void onCloseClicked() { c_.window.unload(); }
    // The main window wrote a change to `list` (re-read alone), or opened a list.
    void onListsChanged(const std::string& list, bool written);

    const std::vector<finding::Hit>& shownHits() const { return shown_; }

  private:
    finding::Query currentQuery() const;
    void showRows();
    void showProblems(const std::optional<std::size_t>& list);

    FindWindowControls c_;
    ui::Platform& platform_;
    catalogue::Store& store_;
    main_window::MainWindowLink& main_;
    std::unique_ptr<finding::FindIndex> index_;
    finding::Query shownQuery_;  // what shown_ was found by
    std::vector<finding::Hit> shown_;
    int sortColumn_ = -1;
    bool ascending_ = true;
    std::string readProblem_;  // the list of lists could not be read again
};

}  // namespace find_window
