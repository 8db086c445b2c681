/*
 * The in-memory controls' user actions and state changes, and the scripted platform. User actions
 * refuse input through acceptsInput and then report false; otherwise they update the control's
 * state before firing its handler, so a handler reads the new state. The list box keeps its
 * selection on the same item as items are inserted and removed around it. The platform records
 * every message box and answers from a queue the test fills beforehand.
 */
#include "tests/support/memory/memory_controls.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "list_order/list_order.h"

namespace ui::memory {

void MemoryWindow::show() {
    // A second show only brings the loaded window to the front, so onLoad runs once per load.
    if (loaded_) return bringToFront();
    // Set before onLoad, so a handler that shows the window again does not load it twice.
    loaded_ = true;
    if (onLoad) onLoad();
}

void MemoryWindow::unload() {
    if (!loaded_) return;
    loaded_ = false;  // an unload handler that closes the window again must not run twice
    if (onUnload) onUnload();
}

bool MemoryButton::click() {
    if (!acceptsInput()) return false;
    if (onClick) onClick();
    return true;
}

void MemoryListBox::addItem(const std::string& text) {
    // insert returns the item's sorted position; a selection at or after it shifts down one to
    // stay on its item, e.g. selected 2, inserted at 1, selected 3, while -1 stays -1.
    const int index = static_cast<int>(items_.insert(text));
    if (selected_ >= index) ++selected_;
}

bool MemoryListBox::removeItem(const std::string& text) {
    const std::size_t at = items_.remove(text);
    if (at == list_order::Items::npos) return false;
    const int index = static_cast<int>(at);
    // Removing the selected item leaves none selected; a selection after it moves up one, e.g.
    // selected 4, removed 2, selected 3.
    if (selected_ == index) selected_ = -1;
    if (selected_ > index) --selected_;
    return true;
}

void MemoryListBox::setItems(list_order::Items items) {
    items_ = std::move(items);
    selected_ = -1;
}

void MemoryListBox::setSelected(int index, bool selected) {
    if (index < 0 || index >= count()) throw std::out_of_range("list box index");
    // One item at most is selected: true moves the selection to index, false clears it only when
    // index is the selected one.
    if (selected || selected_ == index) selected_ = selected ? index : -1;
}

bool MemoryListBox::userSelect(int index) {
    if (!acceptsInput() || index < 0 || index >= count()) return false;
    // Reselecting the selected item is accepted without firing onClick.
    if (selected_ == index) return true;
    selected_ = index;
    if (onClick) onClick();
    return true;
}

bool MemoryListBox::userSelect(const std::string& text) {
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text) return userSelect(i);
    }
    return false;
}

void MemoryTable::setRows(int count, CellText cell) {
    count_ = count;
    cell_ = std::move(cell);
    current_ = -1;
}

bool MemoryTable::userActivate(int row) {
    if (!acceptsInput() || row < 0 || row >= count_) return false;
    current_ = row;
    if (onActivate) onActivate();
    return true;
}

bool MemoryTable::userSortClick(int column) {
    if (!acceptsInput()) return false;
    if (onSortClick) onSortClick(column);
    return true;
}

bool MemoryComboBox::setText(const std::string& text) {
    // A pick-only box takes only a text equal to one of its items and otherwise keeps its text.
    if (pickOnly_ && std::find(items_.begin(), items_.end(), text) == items_.end()) return false;
    text_ = text;
    allSelected_ = false;
    return true;
}

void MemoryComboBox::type(const std::string& keys) {
    if (!acceptsInput() || pickOnly_) return;
    for (unsigned char c : keys) {
        int key = c;
        if (onKeyPress) onKeyPress(key);
        // The handler may change the key; 0 discards it, leaving the text and any selection as
        // they were.
        if (key == 0) continue;
        // A key typed over the selected text replaces it; a backspace only removes it.
        if (std::exchange(allSelected_, false)) {
            text_.clear();
        } else if (key == 8 && !text_.empty()) {
            text_.pop_back();
        }
        if (key != 8) text_.push_back(static_cast<char>(key));
    }
}

bool MemoryComboBox::userPick(int index) {
    if (!acceptsInput() || index < 0 || index >= itemCount()) return false;
    return setText(items_[static_cast<std::size_t>(index)]);
}

void MemoryTextBox::type(const std::string& keys) {
    if (!acceptsInput()) return;
    for (char c : keys) {
        // Checked before each character, and 0 or less means no limit: with 4 and "abcd", a letter
        // is refused but a backspace still works.
        const bool fits = maxLength_ <= 0 || static_cast<int>(text_.size()) < maxLength_;
        if (c == '\b' && !text_.empty()) text_.pop_back();
        if (c != '\b' && fits) text_.push_back(c);
    }
}

bool MemoryCheckBox::userToggle() {
    if (!acceptsInput()) return false;
    // Any value but 1, including 2, becomes 1.
    value_ = value_ == 1 ? 0 : 1;
    return true;
}

void MemoryDriveList::offer(std::vector<std::string> drives) {
    drives_ = std::move(drives);
    drive_ = drives_.empty() ? std::string() : drives_.front();
}

bool MemoryDriveList::setDrive(const std::string& drive) {
    if (std::find(drives_.begin(), drives_.end(), drive) == drives_.end()) return false;
    if (drive == drive_) return true;
    drive_ = drive;
    if (onChange) onChange();
    return true;
}

bool MemoryDirList::setPath(const std::string& path) {
    std::error_code ec;
    // Accepted only when the path opens for listing; an empty path, a file or a missing path sets
    // ec.
    std::filesystem::directory_iterator probe(path, ec);
    if (ec) return false;
    path_ = path;
    while (path_.size() > 1 && path_.ends_with('/')) path_.pop_back();
    return true;
}

Answer MemoryPlatform::messageBox(const std::string& prompt, int style, const std::string& title) {
    // Recorded before any throw, so shown() holds refused boxes too.
    shown_.push_back({prompt, title, style});
    // A box under the busy pointer looks as if the program were still working.
    if (busyDepth > 0) throw MessageBoxWhileBusy{shown_.back()};
    if (answers_.empty()) throw UnscriptedMessageBox{shown_.back()};
    const Answer next = answers_.front();
    answers_.pop_front();
    return next;
}

void MemoryPlatform::beginBusy() {
    // busyDepth nests and drops in endBusy; busyCount counts every begin.
    ++busyDepth;
    ++busyCount;
}

}  // namespace ui::memory
