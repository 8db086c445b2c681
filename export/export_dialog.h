#pragma once

#include <string>
#include <string_view>

#include "catalogue/store.h"
#include "export/export_settings.h"
#include "main_window/main_window_link.h"
#include "ui/controls.h"
#include "ui/platform.h"

// The export dialog: output folder, report options, and the export run itself.
namespace exporting {

struct ExportDialogControls {
    ui::Window& window;
    ui::Label& outputFolderLabel;
    ui::DirList& folderList;
    ui::DriveList& driveList;
    ui::Button& exportButton;
    ui::Button& cancelButton;
    ui::CheckBox& articleNumbersCheck;
    ui::CheckBox& htmlCheck;
    ui::CheckBox& counterCheck;
    ui::CheckBox& dateCheck;
    ui::CheckBox& separatorLinesCheck;
    ui::CheckBox& lastAddedCheck;
    ui::Label& lastAddedAmountLabel;
    ui::TextBox& lastAddedAmountEdit;
    ui::Label& lastAddedPlaceLabel;
    ui::ComboBox& lastAddedPlaceBox;    // Top or Bottom, picked, never typed
    ui::CheckBox& noInformationCheck;   // hidden; each run sets it from the list's flag
    ui::TextBox& lastReportFolderEdit;  // hidden; each run shows the folder it wrote to
};

inline constexpr const char* kExportCaption = "Export list";

class ExportDialog : public main_window::MainWindowDialog {
  public:
    // Sets the captions and initial texts and wires every event to its handler.
    ExportDialog(const ExportDialogControls& controls, ui::Platform& platform,
                 catalogue::Store& store, main_window::MainWindowLink& main);

    const ExportDialogControls& controls() const { return c_; }

    // Opening: the settings are loaded.
    void onLoad() override;
    // Every closing saves the settings.
    void onUnload() override;
    // "Export".
    void onExportClicked() { runExport(); }
    // "Cancel" closes the dialog, which saves the settings.
    void onCancelClicked() { c_.window.unload(); }
    // A drive chosen (by the user or by loading) shows its root in folderList. A drive that cannot
    // be read is refused with a beep, and the drive of the current folder is chosen again.
    void onDriveChanged();

    // Builds the report of the list selected in the main window from its files and the options,
    // and writes it as list name + ".TXT" or ".html" into folderList's folder, atomically. A
    // missing list file or a failed write is shown as a message naming the file; the dialog stays
    // usable and an older report stays as it was. Without a selected list it only beeps.
    void runExport();

    // Loads "export.dat" into the controls. A value that cannot be used gets its default (for the
    // folder: the home folder, else the working folder) and the others stay; a missing file is
    // written with the defaults. It never reports.
    void loadSettings();
    // Writes the controls' settings to "export.dat". Throws CatalogueError.
    void saveSettings();

    // Writes a list's report file to `out` as runExport writes it: the text, or the HTML page.
    // Sets noInformationCheck from the list's flag; may clear lastAddedCheck and show its refusal.
    // Throws CatalogueError when a list file is missing or unreadable, or as `out` does.
    void buildReport(const std::string& list, catalogue::Pieces& out);

  private:
    // Shows `folder` (file-system bytes) in driveList and folderList; false when it cannot be
    // shown.
    bool applyFolder(const std::string& folder);
    std::string workingFolder() const;

    ExportDialogControls c_;
    ui::Platform& platform_;
    catalogue::Store& store_;
    bool loading_ = false;
    bool restoringDrive_ = false;
};

}  // namespace exporting
