/*
 * Export dialog: it loads and saves its settings in a settings file through store transactions,
 * keeps the drive list and folder list in step, and on Export builds the selected list's report
 * into an atomic file in the chosen folder. onLoad loads the settings and onUnload saves them. The
 * loading_ and restoringDrive_ flags tell onDriveChanged that a drive change came from this code
 * rather than the user, so it neither beeps nor re-enters itself.
 */
#include "export/export_dialog.h"

#include <filesystem>
#include <vector>

#include "catalogue/byte_scan.h"
#include "catalogue/catalogue_error.h"
#include "catalogue/file_names.h"
#include "report/last_added.h"
#include "report/list_report.h"

namespace exporting {

using catalogue::CatalogueError;

namespace {

// Enables the dialog again however the run ends.
class DisabledWhileRunning {
  public:
    explicit DisabledWhileRunning(ui::Window& window) : window_(window) {
        window_.setEnabled(false);
    }
    ~DisabledWhileRunning() { window_.setEnabled(true); }
    // Copying is deleted so that no second instance can enable the window before the run ends.
    DisabledWhileRunning(const DisabledWhileRunning&) = delete;
    DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

  private:
    ui::Window& window_;
};

// The path used to find a folder's volume: links resolved where they exist.
std::string resolved(const std::string& folder) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and keeps the rest as written; on
    // error the folder is used unchanged.
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
    return ec ? folder : real.string();
}

}  // namespace

ExportDialog::ExportDialog(const ExportDialogControls& controls, ui::Platform& platform,
                           catalogue::Store& store, main_window::MainWindowLink& main)
    : MainWindowDialog(controls.window, main), c_(controls), platform_(platform), store_(store) {
    // The captions are fixed texts; the amount box takes at most two characters and starts at 10.
    c_.window.setCaption(kExportCaption);
    c_.outputFolderLabel.setCaption("Output path:");
    c_.exportButton.setCaption("Export");
    c_.cancelButton.setCaption("Cancel");
    c_.articleNumbersCheck.setCaption("Include Article number");
    c_.htmlCheck.setCaption("Save as HTML");
    c_.counterCheck.setCaption("Include counter");
    c_.dateCheck.setCaption("Include date");
    c_.separatorLinesCheck.setCaption("Separate line");
    c_.lastAddedCheck.setCaption("Include last added on the list");
    c_.lastAddedAmountLabel.setCaption("Amount of last added");
    c_.lastAddedAmountEdit.setMaxLength(2);
    c_.lastAddedAmountEdit.setText("10");
    c_.lastAddedPlaceLabel.setCaption("Add the last added list in");
    c_.lastAddedPlaceBox.setItems({"Top", "Bottom"});
    c_.noInformationCheck.setCaption("Don't include information");

    c_.exportButton.onClick = [this] { onExportClicked(); };
    c_.cancelButton.onClick = [this] { onCancelClicked(); };
    c_.driveList.onChange = [this] { onDriveChanged(); };
}

void ExportDialog::onLoad() {
    // The hidden box follows the list of each run; it starts cleared at every opening.
    c_.noInformationCheck.setValue(0);
    loadSettings();
}

void ExportDialog::onUnload() {
    main_.guarded([this] { saveSettings(); });
}

void ExportDialog::onDriveChanged() {
    if (restoringDrive_) return;
    // Nothing more is done when setPath succeeds or the change came from loading; during loading,
    // a failure is reported by applyFolder's false result instead of a beep.
    if (c_.folderList.setPath(c_.driveList.drive()) || loading_) return;
    // An unreadable drive (no medium, no permission): stay where the folder list is.
    platform_.beep();
    // The flag makes a change event fired by setDrive return at once instead of running this
    // handler again.
    restoringDrive_ = true;
    c_.driveList.setDrive(driveOf(c_.driveList.drives(), resolved(c_.folderList.path())));
    restoringDrive_ = false;
}

std::string ExportDialog::workingFolder() const {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(store_.folder(), ec);
    // lexically_normal drops "." and ".." parts; on error the store's folder is returned as given.
    return ec ? store_.folder() : folder.lexically_normal().string();
}

void ExportDialog::loadSettings() {
    std::optional<ExportSettings> stored;
    try {
        // Any read or decode error leaves stored empty, so the defaults are used and then written
        // back below.
        if (store_.exists(kSettingsFile)) stored = decodeSettings(store_.readBytes(kSettingsFile));
    } catch (const CatalogueError&) {
    }
    ExportSettings settings = stored.value_or(ExportSettings{});
    // A value that cannot be used costs only itself: the folder falls back to the home folder,
    // else the working folder, and the other values keep what was read.
    if (!applyFolder(settings.folder)) {
        std::vector<std::string> defaults;
        if (const std::string home = homeFolder(); !home.empty()) defaults.push_back(home);
        defaults.push_back(workingFolder());
        for (const std::string& folder : defaults) {
            if (applyFolder(folder)) break;
        }
    }
    ui::CheckBox* boxes[] = {&c_.articleNumbersCheck, &c_.htmlCheck,           &c_.counterCheck,
                             &c_.dateCheck,           &c_.separatorLinesCheck, &c_.lastAddedCheck};
    // The values go to the boxes in the order saveSettings stores them.
    for (std::size_t i = 0; i < settings.checks.size(); ++i) boxes[i]->setValue(settings.checks[i]);
    c_.lastAddedAmountEdit.setText(settings.amount);
    // A position that is not among the box's items falls back to the default.
    if (!c_.lastAddedPlaceBox.setText(settings.position))
        c_.lastAddedPlaceBox.setText(ExportSettings{}.position);
    // Only a missing or unreadable file is rewritten; settings that were read are not written back
    // here.
    if (stored) return;
    try {
        catalogue::Transaction t = store_.begin();
        t.write(kSettingsFile, defaultSettingsText(c_.folderList.path()));
        t.commit();
    } catch (const CatalogueError&) {
        // The file cannot be written here: the defaults stay in the controls all the same.
    }
}

bool ExportDialog::applyFolder(const std::string& folder) {
    // Only absolute paths are accepted; a relative or empty path is refused at once.
    if (!folder.starts_with('/')) return false;
    const std::string drive = driveOf(c_.driveList.drives(), resolved(folder));
    if (drive.empty()) return false;
    // loading_ keeps onDriveChanged from beeping and choosing another drive when this one cannot
    // be read; the false result reports it instead.
    loading_ = true;
    const bool driveSet = c_.driveList.setDrive(drive);
    loading_ = false;
    return driveSet && c_.folderList.setPath(folder);
}

void ExportDialog::saveSettings() {
    ExportSettings settings;
    settings.folder = c_.folderList.path();
    settings.checks = {c_.articleNumbersCheck.value(), c_.htmlCheck.value(),
                       c_.counterCheck.value(),        c_.dateCheck.value(),
                       c_.separatorLinesCheck.value(), c_.lastAddedCheck.value()};
    settings.amount = c_.lastAddedAmountEdit.text();
    settings.position = c_.lastAddedPlaceBox.text();
    catalogue::Transaction t = store_.begin();
    t.write(kSettingsFile, encodeSettings(settings));
    t.commit();
}

void ExportDialog::buildReport(const std::string& list, catalogue::Pieces& out) {
    const ui::ListBox& titlesBox = main_.titles();
    // Views of the box's own items: the box does not change while the report is built.
    std::vector<std::string_view> titles;
    titles.reserve(static_cast<std::size_t>(titlesBox.count()));
    for (int i = 0; i < titlesBox.count(); ++i) titles.push_back(titlesBox.itemText(i));

    ReportOptions choices;
    // A box counts as on only when its value is exactly 1; the hidden box is turned the other way
    // round into information.
    choices.articleNumbers = c_.articleNumbersCheck.value() == 1;
    choices.counter = c_.counterCheck.value() == 1;
    choices.date = c_.dateCheck.value() == 1;
    choices.separatorLines = c_.separatorLinesCheck.value() == 1;
    choices.information = c_.noInformationCheck.value() != 1;
    choices.lastAdded = c_.lastAddedCheck.value() == 1;
    choices.amountText = c_.lastAddedAmountEdit.text();
    choices.position = c_.lastAddedPlaceBox.text();
    choices.html = c_.htmlCheck.value() == 1;
    const std::string date = choices.date ? platform_.shortDate() : std::string();
    const ListReport report = buildListReport(store_, list, titles, choices, date, out);
    // A flag of 1 shows the information and 0 hides it; any other value leaves the box as it was.
    if (report.flag == 1) c_.noInformationCheck.setValue(0);
    if (report.flag == 0) c_.noInformationCheck.setValue(1);
    if (report.lastAddedRefused) {
        c_.lastAddedCheck.setValue(0);
        platform_.messageBox(kTooManyLastAdded, ui::kCritical, kTooManyLastAddedTitle);
    }
}

void ExportDialog::runExport() {
    catalogue::clearUpperVectorHalves();
    {
        const DisabledWhileRunning disabled(c_.window);
        const std::string list = main_.selectedList();
        if (list.empty()) {
            platform_.beep();
            return;
        }
        try {
            std::string folder = c_.folderList.path();
            // A trailing slash is added once so that the name joins the folder, and the folder
            // shown afterwards ends with it.
            if (!folder.ends_with('/')) folder.push_back('/');
            // The folder is the file system's bytes; the list name is converted to match them.
            const std::string out = folder + catalogue::fileSystemName(list);
            catalogue::AtomicFile report =
                store_.openReport(out + (c_.htmlCheck.value() == 1 ? ".html" : ".TXT"));
            buildReport(list, report);
            // The hidden box is set before the commit, so a failed commit still leaves it showing
            // this folder.
            c_.lastReportFolderEdit.setText(folder);
            report.commit();
        } catch (const CatalogueError& error) {
            // Enabled here so that the window is usable while the error shows; the guard's
            // destructor runs only when the handler returns.
            c_.window.setEnabled(true);
            main_.showError(error.file(), error.reason());
            return;
        }
    }
    // Shown after the block, so the dialog is enabled again before the message appears.
    platform_.messageBox("Export done!", ui::kInformation, "Done");
}

}  // namespace exporting
