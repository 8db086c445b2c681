/*
 * Does find-as-you-type over the main window's title list. The typed text is folded once and kept
 * as the needle, and each search folds every title the same way. The search walks the rows
 * circularly and stops at the first title containing the needle, selecting it and running the main
 * window's title-click handling. step does nothing until onFindTextChanged has set a non-empty
 * needle.
 */
#include "main_window/title_finder.h"

#include "catalogue/latin1.h"

namespace main_window {

namespace {

void fold(std::string& text) {
    for (char& c : text) c = static_cast<char>(catalogue::foldByte(static_cast<unsigned char>(c)));
}

}  // namespace

void TitleFinder::onFindTextChanged(const std::string& text) {
    needle_ = text;
    fold(needle_);
    if (needle_.empty()) return;
    if (!selectFrom(0, 1)) mainWindow_.platform().beep();
}

void TitleFinder::step(int direction) {
    if (needle_.empty()) return;
    const ui::ListBox& list = mainWindow_.controls().titleList;
    const int current = list.selectedIndex();
    // Without a selection the search starts at the top (forwards) or the bottom (backwards).
    const int start = current < 0 ? (direction > 0 ? 0 : list.count() - 1) : current + direction;
    if (!selectFrom(start, direction)) mainWindow_.platform().beep();
}

bool TitleFinder::selectFrom(int start, int direction) {
    ui::ListBox& list = mainWindow_.controls().titleList;
    const int count = list.count();
    std::string title;
    for (int n = 0; n < count; ++n) {
        // Wraps in both directions: with count 5, start -1 and n 0, ((-1 % 5) + 5) % 5 gives 4.
        // With count 0 the loop never runs, so there is no modulo by zero and the result is false.
        const int i = ((start + n * direction) % count + count) % count;
        title = list.itemText(i);
        fold(title);
        if (title.find(needle_) == std::string::npos) continue;
        list.setSelected(i, true);
        mainWindow_.onTitleClicked();
        return true;
    }
    return false;
}

}  // namespace main_window
