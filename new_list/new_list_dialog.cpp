/*
 * Shows a dialog that asks for a new list's name and whether it gets an information column. It
 * creates the list as one recorded change, so the files it writes can be undone from the main
 * window's Edit menu. Creation runs inside the main window's guarded handler. The window unloads
 * after every click on either button, and the shared dialog base then enables the main window and
 * brings it forward.
 */
#include "new_list/new_list_dialog.h"

#include <string>

#include "catalogue/list_edits.h"

namespace new_list {

NewListDialog::NewListDialog(const NewListDialogControls& controls, ui::Platform& platform,
                             catalogue::Store& store, main_window::MainWindowLink& main)
    : MainWindowDialog(controls.window, main), c_(controls), platform_(platform), store_(store) {
    c_.window.setCaption(kNewListCaption);
    c_.promptLabel.setCaption(kNewListPrompt);
    c_.nameEdit.setMaxLength(kMaxNameLength);
    c_.informationColumnCheck.setCaption("Include information column");
    c_.informationColumnCheck.setValue(1);
    c_.createButton.setCaption("Create");
    c_.cancelButton.setCaption("Cancel");

    c_.createButton.onClick = [this] { onCreateClicked(); };
    c_.cancelButton.onClick = [this] { onCancelClicked(); };
}

void NewListDialog::onLoad() {
    c_.nameEdit.setText("");
    c_.informationColumnCheck.setValue(1);
    c_.nameEdit.setFocus();
}

void NewListDialog::onCreateClicked() {
    main_.guarded([this] { createList(); });
    // The dialog never stays open after "Create": to try another name the user opens it again.
    c_.window.unload();
}

void NewListDialog::onCancelClicked() {
    c_.window.unload();
}

void NewListDialog::createList() {
    const std::string name = c_.nameEdit.text();
    catalogue::EditResult result;
    // `result` lives outside the lambda so the outcome can be read after recordStep returns. If
    // createList writes no file, recordStep keeps no step.
    main_.recordStep({"Create new list", name, name}, [&](catalogue::EditStep&) {
        result = catalogue::createList(store_, name, c_.informationColumnCheck.value());
    });
    // This line is reached only when createList returned. A throw passes through recordStep to
    // guarded, which shows it instead.
    if (!result) {
        platform_.messageBox(result.refusal, ui::kCritical, "Error");
        return;
    }
    main_.loadListNames();
}

}  // namespace new_list
