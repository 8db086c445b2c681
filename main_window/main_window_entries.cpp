// Opening a list and showing its entries in the main window.
#include "catalogue/catalogue_error.h"
#include "catalogue/file_text.h"
#include "catalogue/records.h"
#include "main_window/main_window.h"

namespace main_window {

using catalogue::CatalogueError;

void MainWindow::onListNameClicked() {
    c_.titleList.clear();
    resetEntryFields();
    // A change left half-done is finished before the list is read, where that can be done now;
    // otherwise the list shows its files as they are, and writes are refused until it is.
    store_.trySettle();
    for (int i = 0; i < c_.listNames.count(); ++i) {
        if (c_.listNames.selected(i)) {
            const std::string name(c_.listNames.itemText(i));
            guarded([&] { loadEntries(name); }, true);
            tellWatcher(name, false);
        }
    }
}

void MainWindow::openEntry(const std::string& list, const std::string& title, int row) {
    int listRow = -1;
    for (int i = 0; i < c_.listNames.count() && listRow < 0; ++i) {
        if (c_.listNames.itemText(i) == list) listRow = i;
    }
    if (!c_.window.isEnabled() || listRow < 0) {
        platform_.beep();
        return;
    }
    if (!c_.listNames.selected(listRow) || wholeList_ != list) {
        c_.listNames.setSelected(listRow, true);
        onListNameClicked();
    }
    // The row the finder read is this list's row in the main window, unless the files changed.
    if (row < 0 || row >= c_.titleList.count() || c_.titleList.itemText(row) != title) {
        row = -1;
        for (int i = 0; i < c_.titleList.count() && row < 0; ++i) {
            if (c_.titleList.itemText(i) == title) row = i;
        }
    }
    if (row < 0) {
        platform_.beep();
        return;
    }
    c_.titleList.setSelected(row, true);
    onTitleClicked();
}

bool MainWindow::hasInformation(const std::string& list) {
    const std::string flagFile = catalogue::flagFile(list);
    return !store_.exists(flagFile) || store_.readNumber(flagFile) == 1;
}

void MainWindow::loadEntries(const std::string& name) {
    listText_.clear();
    entryCount_ = 0;
    wholeList_.clear();
    c_.titleList.clear();
    c_.titleCountLabel.setCaption(kNoAmount);

    const std::string entryFile = catalogue::entryFile(name);
    std::string bytes = store_.readBytes(entryFile, &listStamp_);

    const bool information = hasInformation(name);
    c_.titleEdit.setMaxLength(information ? 26 : 42);
    c_.informationBox.setEnabled(information);
    c_.informationBox.setText(information ? "Info" : "  ");

    std::optional<list_order::Items> titles = catalogue::entryTitles(bytes);
    if (!titles) {
        throw CatalogueError(entryFile, "the file ends inside an entry (" +
                                            std::to_string(catalogue::splitLines(bytes).size()) +
                                            " lines, which is not four lines per entry)");
    }
    listText_ = catalogue::toFileText(std::move(bytes));
    entryCount_ = static_cast<int>(titles->size());
    c_.titleList.setItems(std::move(*titles));
    c_.titleCountLabel.setCaption("... amount: " + catalogue::labelNumber(entryCount_) + " ...");
    wholeList_ = name;
}

void MainWindow::showEditedEntries(const std::string& name, catalogue::EditResult& result) {
    if (wholeList_ != name || (!result.removedTitle && !result.addedTitle)) {
        loadEntries(name);
        return;
    }
    // titleList holds this list's titles as last shown, so moving the one title keeps it equal to
    // a refill from the file just written; loading leaves no title selected either.
    if (const int row = c_.titleList.selectedIndex(); row >= 0)
        c_.titleList.setSelected(row, false);
    if (result.removedTitle && !c_.titleList.removeItem(*result.removedTitle)) {
        loadEntries(name);
        return;
    }
    if (result.addedTitle) c_.titleList.addItem(*result.addedTitle);
    listText_ = std::move(result.entries);
    listStamp_ = result.stamp;
    entryCount_ = c_.titleList.count();
    c_.titleCountLabel.setCaption("... amount: " + catalogue::labelNumber(entryCount_) + " ...");
}

void MainWindow::onTitleClicked() {
    guarded(
        [&] {
            c_.listNames.refresh();
            showSelectedEntry();
        },
        true);
}

void MainWindow::showSelectedEntry() {
    const std::optional<std::string> title = selectedTitle();
    if (!title) return;
    c_.titleEdit.setText(*title);
    if (const auto entry = catalogue::findEntry(listText_, *title)) {
        c_.typeBox.setText(entry->type);
        c_.discsBox.setText(entry->discs);
        c_.informationBox.setText(entry->information);
    }
    const std::string list = selectedList();
    if (list.empty()) return;
    c_.articleNumberEdit.setText("");
    const std::string articles = store_.readText(catalogue::articleFile(list));
    c_.articleNumberEdit.setText(
        catalogue::findArticleNumber(articles, c_.titleEdit.text()).value_or(""));
}

void MainWindow::resetEntryFields() {
    c_.titleEdit.setText("");
    c_.typeBox.setText("Select type");
    c_.discsBox.setText("Disc(s)");
    c_.informationBox.setText("Info");
    c_.articleNumberEdit.setText("");
    if (const int row = c_.titleList.selectedIndex(); row >= 0)
        c_.titleList.setSelected(row, false);
}

void MainWindow::limitTyping(ui::ComboBox& box, std::size_t limit, int& key) {
    // Judged by the text after the key: a key typed over a selection replaces it.
    if (key != 8 && box.text().size() - box.selectedLength() >= limit) key = 0;
}

std::optional<std::string> MainWindow::selectedTitle() const {
    const int row = c_.titleList.selectedIndex();
    if (row < 0) return std::nullopt;
    return std::string(c_.titleList.itemText(row));
}

}  // namespace main_window
