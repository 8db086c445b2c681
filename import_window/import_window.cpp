/*
 * Runs the dialog that imports a CSV file into a list. onImportCommand reads the file into bytes_
 * and opens the window. onLoad plans once with empty options, keeps the detected encoding and
 * delimiter, and fills the boxes from that plan. Every later choice goes through onChoiceChanged:
 * currentOptions gives planImport the choices, and showPlan rebuilds the preview cells, the
 * amounts and the buttons' states from plan_. onImportClicked commits plan_ as one recorded step,
 * and onSaveRefusedClicked writes out the rows plan_ did not add. The chosen list is read through
 * target(), which caches it by name.
 */
#include "import_window/import_window.h"

#include "catalogue/catalogue_error.h"
#include "catalogue/csv.h"
#include "catalogue/entry_rules.h"
#include "catalogue/file_io.h"
#include "catalogue/file_names.h"
#include "catalogue/latin1.h"
#include "catalogue/utf8.h"

namespace import_window {

namespace {

using Kind = catalogue::RowVerdict::Kind;
using catalogue::TextEncoding;

// The order of the encoding box's items; currentOptions scans the same array to turn the box's
// text back into an encoding.
constexpr TextEncoding kEncodings[] = {TextEncoding::Utf8, TextEncoding::Utf16Le,
                                       TextEncoding::Utf16Be, TextEncoding::Windows1252};

// Writes the amount with commas every three digits from the right, then the noun that fits, e.g.
// 1234567 gives "1,234,567 rows" and 1 gives "1 row".
std::string counted(long amount, const char* one, const char* many) {
    std::string digits = std::to_string(amount);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits + " " + (amount == 1 ? one : many);
}

// A UTF-8 message for a Latin-1 label; the messages name columns the user typed, which are
// Latin-1 already when they came from the boxes.
std::string shown(const std::string& utf8) {
    // When the text cannot be converted, it is shown as the UTF-8 it is.
    return catalogue::utf8ToLatin1(utf8).value_or(utf8);
}

}  // namespace

ImportWindow::ImportWindow(const ImportWindowControls& controls, ui::Platform& platform,
                           catalogue::Store& store, main_window::MainWindowLink& main)
    : MainWindowDialog(controls.window, main), c_(controls), platform_(platform), store_(store) {
    c_.window.setCaption(kImportCaption);
    // The captions pair with kDelimiters by index; onLoad and currentOptions rely on that pairing.
    c_.delimiterBox.setItems({std::begin(kDelimiterCaptions), std::end(kDelimiterCaptions)});
    std::vector<std::string> encodings;
    for (const TextEncoding encoding : kEncodings) {
        encodings.emplace_back(catalogue::encodingName(encoding));
    }
    c_.encodingBox.setItems(encodings);
    c_.previewTable.setColumns({std::begin(kPreviewHeadings), std::end(kPreviewHeadings)});
    c_.importButton.setCaption("Import");
    c_.saveRefusedButton.setCaption("Save refused rows...");
    c_.cancelButton.setCaption("Cancel");
    c_.importButton.onClick = [this] { onImportClicked(); };
    c_.saveRefusedButton.onClick = [this] { onSaveRefusedClicked(); };
    c_.cancelButton.onClick = [this] { onCancelClicked(); };
}

void ImportWindow::onImportCommand() {
    const std::optional<std::string> path = platform_.chooseOpenFile(kImportCaption);
    if (!path) return;
    bool read = false;
    // If the body throws, guarded shows the message and `read` stays false, so the window stays
    // closed and path_ keeps its earlier value.
    main_.guarded([&] {
        try {
            bytes_ = catalogue::file_io::readAll(store_.sys(), *path, *path, nullptr,
                                                 catalogue::kMaxCsvBytes);
        } catch (const catalogue::file_io::TooLarge&) {
            // The size refusal becomes a Refusal, so guarded shows it like any other message.
            throw main_window::Refusal{"The file \"" + catalogue::shownName(*path) +
                                       "\" holds more than 8 MB, more than the rows of a full "
                                       "list take: split it into smaller files."};
        }
        read = true;
    });
    if (!read) return;
    // Set only after a successful read, so path_ always names the file whose bytes are in bytes_.
    path_ = *path;
    c_.window.show();
}

void ImportWindow::onLoad() {
    c_.fileLabel.setCaption(catalogue::shownName(path_));
    // Dropping the cached target makes target() read the list from disk again for this opening.
    target_.reset();
    std::vector<std::string> lists;
    // If the index cannot be read, `lists` stays empty and the target box offers no names.
    main_.guarded([&] { lists = store_.readLines(catalogue::kIndexFile); });
    const std::string open = main_.selectedList();
    c_.targetBox.setItems(lists);
    // The list open in the main window is preferred, then the first listed one; with neither, the
    // box is empty and onChoiceChanged asks for a name.
    c_.targetBox.setText(!open.empty() ? open : lists.empty() ? "" : lists.front());

    // Empty options let planImport detect the encoding, delimiter and field mapping itself.
    planAgain({});
    // Kept so that currentOptions passes on only a delimiter or encoding the user changed, and
    // leaves the rest to detection.
    foundEncoding_ = plan_.encoding;
    foundDelimiter_ = plan_.delimiter;
    c_.encodingBox.setText(catalogue::encodingName(plan_.encoding));
    for (std::size_t d = 0; d < std::size(kDelimiters); ++d) {
        if (kDelimiters[d] == plan_.delimiter) c_.delimiterBox.setText(kDelimiterCaptions[d]);
    }
    // The leading empty item lets a field be left unfilled.
    std::vector<std::string> columns = {""};
    for (const std::string& column : plan_.columns) {
        // A name beyond Latin-1 can stand in no box; a template cannot name it either.
        if (std::optional<std::string> latin1 = catalogue::utf8ToLatin1(column)) {
            columns.push_back(*latin1);
        }
    }
    // Same order as mapping.fields and ImportOptions::fields, so index k means the same field in
    // all three.
    ui::ComboBox* boxes[] = {&c_.titleBox, &c_.typeBox, &c_.discsBox, &c_.informationBox};
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        const catalogue::FieldFill& fill = plan_.mapping.fields[k];
        boxes[k]->setItems(columns);
        // Only a field filled from a column shows a name here; any other kind of fill leaves the
        // box empty.
        boxes[k]->setText(fill.kind == catalogue::FieldFill::Kind::Column
                              ? shown(plan_.columns[fill.column])
                              : std::string());
    }
    // Plans again from what the boxes now hold, so the first preview matches what currentOptions
    // will give.
    onChoiceChanged();
}

// Drops the file's bytes, the preview and the plan, so a closed dialog keeps nothing of the file.
void ImportWindow::onUnload() {
    c_.previewTable.setRows(0, {});
    cells_.clear();
    bytes_.clear();
    plan_ = {};
    target_.reset();
}

catalogue::ImportOptions ImportWindow::currentOptions() const {
    catalogue::ImportOptions options;
    const ui::ComboBox* boxes[] = {&c_.titleBox, &c_.typeBox, &c_.discsBox, &c_.informationBox};
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        // The boxes hold Latin-1, but the options take UTF-8.
        options.fields[k] = catalogue::latin1ToUtf8(boxes[k]->text());
    }
    for (std::size_t d = 0; d < std::size(kDelimiters); ++d) {
        // A choice equal to the detected delimiter leaves options.delimiter unset. For example,
        // with ';' detected and "Semicolon" chosen, the file is detected again.
        if (c_.delimiterBox.text() == kDelimiterCaptions[d] && kDelimiters[d] != foundDelimiter_) {
            options.delimiter = kDelimiters[d];
        }
    }
    for (const TextEncoding encoding : kEncodings) {
        if (c_.encodingBox.text() == catalogue::encodingName(encoding) &&
            encoding != foundEncoding_) {
            options.encoding = encoding;
        }
    }
    return options;
}

const catalogue::ImportTarget& ImportWindow::target() {
    const std::string name = c_.targetBox.text();
    if (!target_ || targetName_ != name) {
        // Reset before reading: if readImportTarget throws, target_ stays empty, and the next call
        // reads again instead of returning the old list under the new name.
        target_.reset();
        targetName_ = name;
        target_ = catalogue::readImportTarget(store_, name);
    }
    return *target_;
}

void ImportWindow::planAgain(const catalogue::ImportOptions& options) {
    // Cleared first, so a plan that fails leaves an empty plan rather than the previous one.
    plan_ = {};
    main_.guarded([&] {
        // The target is read through target() only when planImport calls the callback.
        plan_ = catalogue::planImport(
            bytes_, options, [this]() -> const catalogue::ImportTarget& { return target(); });
    });
}

void ImportWindow::onChoiceChanged() {
    // With no list named there is nothing to plan against, so only the message is set.
    if (c_.targetBox.text().empty()) {
        plan_ = {};
        plan_.problem = "Choose the list to import into, or type a new list's name.";
    } else {
        planAgain(currentOptions());
    }
    showPlan();
}

std::vector<std::string> ImportWindow::rawRows(std::size_t limit, std::string* header) const {
    // The bytes are decoded again with the plan's encoding and delimiter, so the rows match those
    // the plan judged.
    const catalogue::CsvText text(bytes_, plan_.encoding);
    catalogue::CsvReader reader(text.text(), plan_.delimiter);
    std::vector<std::string> rows;
    // A decoding problem, or a file without even a header record, gives no rows.
    if (!text.problem().empty() || !reader.next()) return rows;
    if (header) *header = reader.raw();
    while (rows.size() < limit && reader.next()) rows.emplace_back(reader.raw());
    return rows;
}

void ImportWindow::showPlan() {
    // The mapping's problems name what was typed in UTF-8; the others are the list's Latin-1.
    std::string problem =
        plan_.mapping.problem.empty() ? plan_.problem : shown(plan_.mapping.problem);
    // An empty title box refuses every row for its missing title; the label says what to do.
    if (problem.empty() && c_.titleBox.text().empty()) {
        // Shown only when no other problem is already named.
        problem = "Choose the column or the template that fills the titles.";
    }
    c_.problemLabel.setCaption(problem);
    cells_.clear();
    // The preview stops at kPreviewRows rows, while the amounts below count every row of the plan.
    const std::size_t shownRows = std::min<std::size_t>(plan_.rows.size(), kPreviewRows);
    const bool windows1252 = plan_.encoding == TextEncoding::Windows1252;
    const std::vector<std::string> raw = rawRows(shownRows, nullptr);
    for (std::size_t r = 0; r < shownRows && r < raw.size(); ++r) {
        // Each preview row takes three cells (line, verdict, raw text), matching kPreviewHeadings.
        cells_.push_back(std::to_string(plan_.rows[r].line));
        cells_.push_back(catalogue::verdictText(plan_.rows[r]));
        std::string room;
        char32_t outside = 0;
        const std::optional<std::string_view> latin1 =
            catalogue::fieldLatin1(raw[r], windows1252, room, outside);
        // Raw text with characters outside Latin-1 is replaced by a note, because the label cannot
        // show it.
        cells_.emplace_back(latin1 ? *latin1 : "(holds characters the list cannot store)");
    }
    const int columns = static_cast<int>(std::size(kPreviewHeadings));
    // The row count is cells divided by the three columns; each cell is found at row * columns +
    // column.
    c_.previewTable.setRows(static_cast<int>(cells_.size()) / columns, [this](int row, int column) {
        return std::string_view(cells_.at(static_cast<std::size_t>(row * columns + column)));
    });
    long duplicates = 0;
    for (const catalogue::RowVerdict& row : plan_.rows) duplicates += row.kind == Kind::Duplicate;
    const long rows = static_cast<long>(plan_.rows.size());
    // Left empty when there are no rows and a problem is named. Otherwise, e.g. 10 rows with 6
    // added and 1 duplicate gives "10 rows: 6 to add, 1 duplicate, 3 refused".
    c_.amountLabel.setCaption(
        plan_.rows.empty() && !problem.empty()
            ? std::string()
            : counted(rows, "row", "rows") + ": " + counted(plan_.added, "to add", "to add") +
                  (plan_.created ? " to the new list" : "") + ", " +
                  counted(duplicates, "duplicate", "duplicates") + ", " +
                  counted(rows - plan_.added - duplicates, "refused", "refused"));
    // Import needs no problem and at least one row to add.
    c_.importButton.setEnabled(problem.empty() && plan_.added > 0);
    // Enabled whenever some row was not added, whether it was a duplicate or refused.
    c_.saveRefusedButton.setEnabled(plan_.added < rows);
}

void ImportWindow::onImportClicked() {
    // Checked again here, and the reason is shown through guarded as a Refusal.
    if (!c_.problemLabel.caption().empty() || plan_.added == 0) {
        main_.guarded([&] {
            throw main_window::Refusal{
                c_.problemLabel.caption().empty()
                    ? "No row of the file can be added to the list: nothing was imported."
                    : c_.problemLabel.caption() + " Nothing was imported."};
        });
        return;
    }
    // The first added entry follows the list's own entries.
    const std::size_t first = target().entries.size() + 3;
    // The title runs from `first` up to the next '\r' in the planned entries.
    const std::string title = plan_.entries.substr(first, plan_.entries.find('\r', first) - first);
    // Copied into a local because onUnload clears plan_.
    const std::string list = plan_.list;
    bool written = false;
    main_.guarded(
        [&] {
            // Recorded as one undoable step named after the file and the list. The `true` argument
            // to guarded shows the busy pointer during the write.
            main_.recordStep(
                {"Import", catalogue::shownName(catalogue::file_io::baseName(path_)), list},
                [&](catalogue::EditStep&) { catalogue::commitImport(store_, plan_); });
            written = true;
        },
        true);
    if (!written) {
        // The files may have changed under the plan: show what an import would do now.
        target_.reset();
        // Plans again against a freshly read target, so the preview shows the files as they are
        // now.
        onChoiceChanged();
        return;
    }
    // After a successful write: close the dialog, reload the main window's list names, then open
    // the list with the first added title selected.
    c_.window.unload();
    main_.guarded([&] { main_.loadListNames(); });
    main_.openEntry(list, title, -1);
}

void ImportWindow::onSaveRefusedClicked() {
    std::optional<std::string> path =
        platform_.chooseSaveFile("Save refused rows as CSV", "Refused rows.csv");
    if (!path) return;
    // Adds ".csv" unless the name already ends with it in any case: "rows" becomes "rows.csv", and
    // "rows.CSV" is kept.
    if (path->size() < 4 || !catalogue::equalsIgnoreCase(path->substr(path->size() - 4), ".csv")) {
        *path += ".csv";
    }
    std::string header;
    // Asks for every row, and takes the header so the file keeps the same columns.
    const std::vector<std::string> raw = rawRows(plan_.rows.size(), &header);
    // For every encoding except Windows-1252, the reasons are converted from Latin-1 to UTF-8.
    const bool utf8 = plan_.encoding != TextEncoding::Windows1252;
    const std::string delimiter(1, plan_.delimiter);
    // The reasons are Latin-1, as the lists are; the file keeps its own text.
    const auto quoted = [&](const std::string& latin1) {
        std::string text = utf8 ? catalogue::latin1ToUtf8(latin1) : latin1;
        // Each quote is doubled, and the search resumes two bytes on, past both quotes. For
        // example, a"b becomes "a""b".
        for (std::size_t at = text.find('"'); at != std::string::npos;
             at = text.find('"', at + 2)) {
            text.insert(at, 1, '"');
        }
        return '"' + text + '"';
    };
    // The header gains one more column, holding the reason.
    std::string csv = header + delimiter + quoted("why it was not added") + "\r\n";
    for (std::size_t r = 0; r < plan_.rows.size() && r < raw.size(); ++r) {
        // Added rows are skipped; duplicates and refused rows are written with their verdicts.
        if (plan_.rows[r].kind == Kind::Added) continue;
        csv += raw[r] + delimiter + quoted(catalogue::verdictText(plan_.rows[r])) + "\r\n";
    }
    main_.guarded(
        [&] {
            // Written through an AtomicFile and committed at the end; guarded names a failed
            // write.
            catalogue::AtomicFile file = store_.openReport(*path);
            file.write(csv);
            file.commit();
        },
        true);
}

}  // namespace import_window
