#pragma once

#include "catalogue/entry_rules.h"
#include "catalogue/store.h"
#include "main_window/main_window_link.h"
#include "ui/controls.h"
#include "ui/platform.h"

// The dialog that names and creates a new list.
namespace new_list {

struct NewListDialogControls {
    ui::Window& window;
    ui::Label& promptLabel;
    ui::TextBox& nameEdit;
    ui::CheckBox& informationColumnCheck;
    ui::Button& createButton;
    ui::Button& cancelButton;
};

inline constexpr const char* kNewListCaption = "Create new list";
inline constexpr const char* kNewListPrompt = "Name of new list (only file allowed charters!)";
using catalogue::kBadName;
using catalogue::kMaxNameLength;
using catalogue::kNameInUse;

class NewListDialog : public main_window::MainWindowDialog {
  public:
    // Sets the captions and the name limit and wires the dialog's events to its handlers.
    NewListDialog(const NewListDialogControls& controls, ui::Platform& platform,
                  catalogue::Store& store, main_window::MainWindowLink& main);

    // Opening: the name box starts empty and the information column is chosen, with the focus
    // in the name box.
    void onLoad() override;

    // "Create": tries the name, refuses one in use or reserved, otherwise writes the index line
    // and the new list's files as one change and refills the main window's lists. Refusals and
    // failures are shown in a message box; the dialog closes whatever the outcome.
    void onCreateClicked();
    // "Cancel": closes the dialog.
    void onCancelClicked();

  private:
    void createList();

    NewListDialogControls c_;
    ui::Platform& platform_;
    catalogue::Store& store_;
};

}  // namespace new_list
