#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/list_import.h"
#include "catalogue/store.h"
#include "main_window/main_window_link.h"
#include "ui/controls.h"
#include "ui/platform.h"

// The dialog that brings a CSV file into a list: it shows how the file is read and mapped and
// what becomes of every row before anything is written, then imports as `pemla import` does.
namespace import_window {

struct ImportWindowControls {
    ui::Window& window;
    ui::Label& fileLabel;
    ui::ComboBox& targetBox;     // editable: a listed list, or a new list's name
    ui::ComboBox& delimiterBox;  // pick-only
    ui::ComboBox& encodingBox;   // pick-only
    ui::ComboBox& titleBox;      // editable: a column, a template with {Column}, or empty
    ui::ComboBox& typeBox;
    ui::ComboBox& discsBox;
    ui::ComboBox& informationBox;
    ui::Table& previewTable;
    ui::Label& amountLabel;
    ui::Label& problemLabel;
    ui::Button& importButton;
    ui::Button& saveRefusedButton;
    ui::Button& cancelButton;
};

inline constexpr const char* kImportCaption = "Import CSV";
inline constexpr const char* kDelimiterCaptions[] = {"Comma", "Semicolon", "Tab"};
inline constexpr char kDelimiters[] = {',', ';', '\t'};
inline constexpr const char* kPreviewHeadings[] = {"Line", "Verdict", "Row in the file"};
// The rows the preview shows; the amounts count every row.
inline constexpr int kPreviewRows = 200;

class ImportWindow : public main_window::MainWindowDialog {
  public:
    // Sets the captions and the choices and wires the buttons. The choices' changes are the
    // view's to wire to onChoiceChanged.
    ImportWindow(const ImportWindowControls& controls, ui::Platform& platform,
                 catalogue::Store& store, main_window::MainWindowLink& main);

    // File > Import CSV...: asks for the file and opens the dialog on it. A file that cannot be
    // read, or is larger than an import takes, is named in a message and nothing opens.
    void onImportCommand();
    // Opening: the target is the open list, the delimiter, encoding and fields as the command
    // line finds them, and the preview shows what an import would do.
    void onLoad() override;
    void onUnload() override;
    // A choice changed: the file is planned again and the preview and the amounts show it.
    void onChoiceChanged();
    // "Import": writes every row that passes in one change (Undo takes it back), closes, and
    // shows the list with the first added title selected. Refused with a message when nothing
    // can be added or a choice cannot be used; a failed write is named and nothing is written.
    void onImportClicked();
    // "Save refused rows...": the header line and every row not added, as the file holds them,
    // with a last column saying why, to the CSV file the user chooses.
    void onSaveRefusedClicked();
    void onCancelClicked() { c_.window.unload(); }

    // The plan the preview shows.
    const catalogue::ImportResult& plan() const { return plan_; }
    // The choices as the command line would take them (`--map`, `--delimiter`).
    catalogue::ImportOptions currentOptions() const;

  private:
    void planAgain(const catalogue::ImportOptions& options);
    void showPlan();
    const catalogue::ImportTarget& target();
    // The records of the file after the header, as they stand in it, the first `limit` of them.
    std::vector<std::string> rawRows(std::size_t limit, std::string* header) const;

    ImportWindowControls c_;
    ui::Platform& platform_;
    catalogue::Store& store_;
    std::string path_;
    std::string bytes_;
    catalogue::ImportResult plan_;
    // The target as last read, and the name it was read for.
    std::optional<catalogue::ImportTarget> target_;
    std::string targetName_;
    // The detected delimiter and encoding: chosen again, they are left to the file.
    catalogue::TextEncoding foundEncoding_ = catalogue::TextEncoding::Utf8;
    char foundDelimiter_ = ',';
    std::vector<std::string> cells_;  // the preview's cells, row by row
};

}  // namespace import_window
