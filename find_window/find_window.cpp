/*
 * Keeps a FindIndex built over every list while the window is open and answers each change of the
 * query controls with a new search, showing the hits through a table that reads each cell from the
 * index when asked. shownQuery_ records what shown_ was found by, so a query that only lengthens
 * the text, with the same field, scope and exactness, searches among the hits already shown and
 * keeps their order. A heading click sorts shown_ in place, and saving writes shown_ as CSV.
 * Change notices from the main window re-read the changed list and clear shownQuery_'s text,
 * because earlier hits refer to the index as it was.
 */
#include "find_window/find_window.h"

#include <algorithm>
#include <limits>

#include "catalogue/catalogue_error.h"
#include "catalogue/file_names.h"
#include "catalogue/latin1.h"

namespace find_window {

namespace {

// A list index that names no list: a scope of the open list when none is open.
constexpr std::size_t kNoList = std::numeric_limits<std::size_t>::max();

// counted(1, "title", "titles") gives "1 title"; counted(1015777, ...) gives "1,015,777 titles".
std::string counted(std::size_t amount, const char* one, const char* many) {
    return groupedNumber(amount) + " " + (amount == 1 ? one : many);
}

// Folds with the same foldAccent the index compares with, so the narrowing test sees both texts as
// find() would; with exact the text comes back unchanged.
std::string folded(std::string text, bool exact) {
    if (!exact) {
        for (char& c : text)
            c = static_cast<char>(finding::foldAccent(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

std::string groupedNumber(std::size_t value) {
    std::string digits = std::to_string(value);
    // Commas go in from the right, so earlier positions stay valid: "1234567" becomes "1234,567"
    // at 4, then "1,234,567" at 1, and the loop stops at 1.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

FindWindow::FindWindow(const FindWindowControls& controls, ui::Platform& platform,
                       catalogue::Store& store, main_window::MainWindowLink& main)
    : c_(controls), platform_(platform), store_(store), main_(main) {
    c_.window.setCaption(kFindCaption);
    c_.scopeBox.setItems({kAllLists, kOpenList});
    c_.scopeBox.setText(kAllLists);
    c_.fieldBox.setItems({std::begin(kFieldCaptions), std::end(kFieldCaptions)});
    c_.fieldBox.setText(kFieldCaptions[0]);
    c_.exactCheck.setCaption("Match exactly");
    c_.exactCheck.setValue(0);
    c_.resultTable.setColumns(
        {std::begin(finding::kColumnHeadings), std::end(finding::kColumnHeadings)});
    c_.saveButton.setCaption("Save as CSV...");
    c_.closeButton.setCaption("Close");

    // The handlers capture this; copying is deleted, so the captured pointer always refers to this
    // window.
    c_.window.onLoad = [this] { onLoad(); };
    c_.window.onUnload = [this] { onUnload(); };
    c_.resultTable.onActivate = [this] { onRowActivated(); };
    c_.resultTable.onSortClick = [this](int column) { onSortClicked(column); };
    c_.saveButton.onClick = [this] { onSaveClicked(); };
    c_.closeButton.onClick = [this] { onCloseClicked(); };
}

void FindWindow::onLoad() {
    // A fresh load shows hits in find() order until a heading is clicked.
    sortColumn_ = -1;
    ascending_ = true;
    readProblem_.clear();
    c_.resultTable.setSortIndicator(-1, true);
    try {
        // The busy pointer lasts only while the index is built, ending with the try block.
        const ui::BusyPointer busy(platform_);
        index_ = std::make_unique<finding::FindIndex>(store_);
    } catch (const catalogue::CatalogueError& error) {
        // Without an index the window closes before any watch is set, so no change notice can
        // reach a null index_.
        main_.showError(error.file(), error.reason());
        c_.window.unload();
        return;
    }
    main_.watchLists(
        [this](const std::string& list, bool written) { onListsChanged(list, written); });
    // An empty shownQuery_ text makes the first search a full one, never a narrowing.
    shownQuery_ = {};
    onQueryChanged();
    c_.searchEdit.setFocus();
}

void FindWindow::onUnload() {
    main_.watchLists({});
    c_.resultTable.setRows(0, {});
    shown_.clear();
    index_.reset();
}

finding::Query FindWindow::currentQuery() const {
    finding::Query query;
    query.text = c_.searchEdit.text();
    // The caption's position is taken as the Field, so kFieldCaptions must stay in the order Any,
    // Title, Type, Information, Article.
    for (std::size_t f = 0; f < std::size(kFieldCaptions); ++f) {
        if (c_.fieldBox.text() == kFieldCaptions[f]) query.field = static_cast<finding::Field>(f);
    }
    query.exact = c_.exactCheck.value() == 1;
    if (c_.scopeBox.text() == kOpenList) {
        const std::string open = main_.selectedList();
        const std::vector<std::string> lists = index_->lists();
        // kNoList stays when no list is open or its name is not among the index's lists; with two
        // equal names the last one wins.
        query.list = kNoList;
        for (std::size_t i = 0; i < lists.size() && !open.empty(); ++i) {
            if (lists[i] == open) query.list = i;
        }
    }
    return query;
}

void FindWindow::onQueryChanged() {
    if (!index_) return;
    finding::Query query = currentQuery();
    // Typing "zel" then "zelda" narrows; changing the field, scope or exactness, or typing "zap",
    // searches again.
    const bool narrower =
        !shownQuery_.text.empty() && query.field == shownQuery_.field &&
        query.list == shownQuery_.list && query.exact == shownQuery_.exact &&
        folded(query.text, query.exact).find(folded(shownQuery_.text, query.exact)) !=
            std::string::npos;
    // Narrowing keeps the rows' order; a new search is sorted again.
    shown_ = index_->find(query, narrower ? &shown_ : nullptr);
    // Narrowed hits are already in the sorted order; a fresh search is sorted by the remembered
    // column.
    if (!narrower && sortColumn_ >= 0) {
        finding::sortHits(*index_, shown_, static_cast<finding::Column>(sortColumn_), ascending_);
    }
    shownQuery_ = std::move(query);
    showRows();
}

void FindWindow::showRows() {
    c_.resultTable.setRows(static_cast<int>(shown_.size()), [this](int row, int column) {
        return finding::cellText(index_->entry(shown_.at(static_cast<std::size_t>(row))),
                                 static_cast<finding::Column>(column));
    });
    const std::size_t listCount = index_->lists().size();
    // The kNoList case comes first, since titleCount and the list count would otherwise read it as
    // a list index.
    if (shownQuery_.list == kNoList) {
        c_.amountLabel.setCaption("No list is open in the main window.");
    } else if (shownQuery_.text.empty()) {
        c_.amountLabel.setCaption("Type to find among " +
                                  counted(index_->titleCount(shownQuery_.list), "title", "titles") +
                                  " in " +
                                  counted(shownQuery_.list ? 1 : listCount, "list", "lists") + ".");
    } else {
        // Counts distinct lists holding hits: hits in lists 0, 0 and 3 give "3 titles in 2 lists".
        std::vector<bool> found(listCount);
        for (const finding::Hit hit : shown_) found[hit.list] = true;
        c_.amountLabel.setCaption(
            counted(shown_.size(), "title", "titles") + " in " +
            counted(std::count(found.begin(), found.end(), true), "list", "lists"));
    }
    showProblems(shownQuery_.list);
}

void FindWindow::showProblems(const std::optional<std::size_t>& list) {
    const std::vector<std::string> lists = index_->lists();
    std::string line = readProblem_;
    for (const finding::Problem& problem : index_->problems()) {
        // With a list scope, only problems of that list's name are shown; kNoList is past every
        // index, so only readProblem_ remains.
        if (list && (*list >= lists.size() || lists[*list] != problem.list)) continue;
        line += (line.empty() ? "Not read: \"" : "; \"") + catalogue::shownName(problem.file) +
                "\" (" + problem.reason +
                (problem.listSearched ? "), searched without article numbers" : ")");
    }
    c_.problemLabel.setCaption(line);
}

void FindWindow::onSortClicked(int column) {
    if (!index_ || column < 0 || column >= static_cast<int>(std::size(finding::kColumnHeadings))) {
        return;
    }
    // Clicking column 2 from unsorted sorts ascending, again descending, and column 3 then
    // ascending.
    ascending_ = column != sortColumn_ || !ascending_;
    sortColumn_ = column;
    finding::sortHits(*index_, shown_, static_cast<finding::Column>(column), ascending_);
    c_.resultTable.setSortIndicator(column, ascending_);
    showRows();
}

void FindWindow::onRowActivated() {
    const int row = c_.resultTable.currentRow();
    // Guards against no current row and a table row that shown_ no longer holds.
    if (!index_ || row < 0 || static_cast<std::size_t>(row) >= shown_.size()) return;
    const finding::Hit hit = shown_[static_cast<std::size_t>(row)];
    const finding::FoundEntry entry = index_->entry(hit);
    main_.openEntry(std::string(entry.list), std::string(entry.title), static_cast<int>(hit.row));
}

void FindWindow::onSaveClicked() {
    if (!index_) return;
    std::optional<std::string> path = platform_.chooseSaveFile("Save as CSV", "Found titles.csv");
    if (!path) return;
    // Never one of the catalogue's own files, whatever name is typed.
    if (path->size() < 4 || !catalogue::equalsIgnoreCase(path->substr(path->size() - 4), ".csv")) {
        *path += ".csv";
    }
    main_.guarded(
        [&] {
            // The rows are written first and commit is reached only when writing did not throw; a
            // failure is left to main_.guarded.
            catalogue::AtomicFile file = store_.openReport(*path);
            finding::writeFoundCsv(*index_, shown_, file);
            file.commit();
        },
        true);
}

void FindWindow::onListsChanged(const std::string& list, bool written) {
    // Opening a list matters only when the scope is the open list; written changes always re-read.
    if (!index_ || (!written && c_.scopeBox.text() != kOpenList)) return;
    if (written) {
        try {
            index_->reloadList(store_, list);
            readProblem_.clear();
        } catch (const catalogue::CatalogueError& error) {
            readProblem_ = "Not read again: \"" + catalogue::shownName(error.file()) + "\" (" +
                           error.reason() + ")";
        }
    }
    // What was shown refers to the index as it was: a new search.
    shownQuery_.text.clear();
    onQueryChanged();
}

}  // namespace find_window
