/*
 * The in-memory controls of the new-list and export dialogs, bundled so a test can build each
 * dialog on them and act as its user. Each constructor puts the controls that take input on the
 * dialog's window, so disabling that window makes them refuse input; labels stay unowned.
 * controls() passes the members to the dialog in the order its control set lists them.
 */
#pragma once

#include "export/export_dialog.h"
#include "new_list/new_list_dialog.h"
#include "tests/support/memory/memory_controls.h"

namespace test_support {

// The new-list dialog's controls in memory, each owned by the dialog's window.
struct MemoryNewList {
    MemoryNewList() {
        // Both buttons are owned, so while the dialog's window is disabled a click returns false
        // without running onClick.
        ui::memory::own(window, nameEdit, informationColumnCheck, createButton, cancelButton);
    }
    new_list::NewListDialogControls controls() {
        // The braced list follows the member order of NewListDialogControls, so a reordering there
        // has to be mirrored here.
        return {window, promptLabel, nameEdit, informationColumnCheck, createButton, cancelButton};
    }

    ui::memory::MemoryWindow window;
    ui::memory::MemoryLabel promptLabel;
    ui::memory::MemoryTextBox nameEdit;
    ui::memory::MemoryCheckBox informationColumnCheck;
    ui::memory::MemoryButton createButton;
    ui::memory::MemoryButton cancelButton;
};

// The export dialog's controls in memory, each owned by the dialog's window; "/" is the only
// volume until the test offers others.
struct MemoryExportDialog {
    MemoryExportDialog() {
        // Every control with a user action is listed; one left out would take input even while the
        // window is disabled.
        ui::memory::own(window, folderList, driveList, exportButton, cancelButton,
                        articleNumbersCheck, htmlCheck, counterCheck, dateCheck,
                        separatorLinesCheck, lastAddedCheck, lastAddedAmountEdit, lastAddedPlaceBox,
                        noInformationCheck, lastReportFolderEdit);
    }
    exporting::ExportDialogControls controls() {
        return {window,
                outputFolderLabel,
                folderList,
                driveList,
                exportButton,
                cancelButton,
                articleNumbersCheck,
                htmlCheck,
                counterCheck,
                dateCheck,
                separatorLinesCheck,
                lastAddedCheck,
                lastAddedAmountLabel,
                lastAddedAmountEdit,
                lastAddedPlaceLabel,
                lastAddedPlaceBox,
                noInformationCheck,
                lastReportFolderEdit};
    }

    ui::memory::MemoryWindow window;
    ui::memory::MemoryLabel outputFolderLabel;
    ui::memory::MemoryDirList folderList;
    ui::memory::MemoryDriveList driveList;
    ui::memory::MemoryButton exportButton;
    ui::memory::MemoryButton cancelButton;
    ui::memory::MemoryCheckBox articleNumbersCheck;
    ui::memory::MemoryCheckBox htmlCheck;
    ui::memory::MemoryCheckBox counterCheck;
    ui::memory::MemoryCheckBox dateCheck;
    ui::memory::MemoryCheckBox separatorLinesCheck;
    ui::memory::MemoryCheckBox lastAddedCheck;
    ui::memory::MemoryLabel lastAddedAmountLabel;
    ui::memory::MemoryTextBox lastAddedAmountEdit;
    ui::memory::MemoryLabel lastAddedPlaceLabel;
    // true makes the box pick-only: setText takes only one of its items and typing is ignored.
    ui::memory::MemoryComboBox lastAddedPlaceBox{true};
    ui::memory::MemoryCheckBox noInformationCheck;
    ui::memory::MemoryTextBox lastReportFolderEdit;
};

}  // namespace test_support
