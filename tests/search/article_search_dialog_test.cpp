// The article-number search dialog on the memory controls, over a real catalogue folder (a
// missing article file is the Qt dialogs test's).
#include "search/article_search_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tests/support/memory_main_window.h"

namespace {

using namespace ui::memory;

const std::string kNotFound = "Can't found that article number!";

// The main window with the search dialog on memory controls and a list "Rock" of three titles.
struct SearchDialog {
    SearchDialog() {
        own(window, articleNumberEdit, searchButton, cancelButton, foundTitleEdit);
        dialog = std::make_unique<search::ArticleSearchDialog>(
            search::ArticleSearchDialogControls{window, articleNumberEdit, hintLabel, searchButton,
                                                cancelButton, foundTitleEdit},
            f.platform, f.store, *f.mainWindow);
        f.mainWindow->setDialogs({nullptr, nullptr, &window});
        f.folder.put("pemla.dat", "Rock\r\n");
        f.folder.putList("Rock",
                         "<|?Abba Gold\r\n<|'CD\r\n<||1\r\n<|*Original\r\n"
                         "<|?Beatles 1\r\n<|'CD\r\n<||1\r\n<|*Original\r\n"
                         "<|?Abbey Road\r\n<|'CD\r\n<||2\r\n<|*Copy\r\n",
                         "Abba Gold#*\\A001\r\nBeatles 1#*\\B001\r\n\r\nAbbey Road#*\\A002\r\n",
                         "A#003\r\nB#002\r\n");
        f.start();
    }

    // Types a number afresh and presses "Search".
    void search(const std::string& number) {
        articleNumberEdit.setText("");
        articleNumberEdit.type(number);
        ASSERT_TRUE(searchButton.click());
    }

    test_support::MainWindowFixture f;
    MemoryWindow window;
    MemoryTextBox articleNumberEdit;
    MemoryLabel hintLabel;
    MemoryButton searchButton;
    MemoryButton cancelButton;
    MemoryTextBox foundTitleEdit;
    std::unique_ptr<search::ArticleSearchDialog> dialog;
};

// Searches one after another in one opening, while the file changes on disk: the text read at
// opening is searched, and a number not found leaves the title shown before.
TEST(SearchDialog, OpensOverADisabledMainWindowAndSearchesTheTextReadAtOpening) {
    SearchDialog d;
    d.f.open("Rock");
    ASSERT_TRUE(d.f.view.articleSearchButton.click());
    EXPECT_EQ(d.window.caption() + "|" + d.hintLabel.caption() + "|" + d.searchButton.caption() +
                  "|" + d.cancelButton.caption(),
              "Search article number|Enter article number and click search.|Search|Cancel");
    EXPECT_TRUE(d.articleNumberEdit.hasFocus());
    EXPECT_FALSE(d.f.view.window.isEnabled());
    EXPECT_EQ(d.dialog->articleText(),
              "\r\nAbba Gold#*\\A001\r\nBeatles 1#*\\B001\r\n\r\nAbbey Road#*\\A002\r\n");
    d.f.folder.put("Rock.art", "Zappa#*\\Z001\r\n");
    const std::optional<std::string> kNone;  // not found
    // At the first to fourth character of its line nothing stands before a match; at the n-th,
    // n above four, the first n - 4 characters. Three digits: the first line holding them.
    // clang-format off
    const std::pair<std::string, std::optional<std::string>> steps[] = {
        {"a002", "Abbey Road"}, {"B001", "Beatles 1"}, {"001", "Abba Gold#"},
        {"Z001", kNone}, {"A003", kNone}, {"", kNone},
        {"abba", ""}, {"bba ", ""}, {"ba G", ""}, {"a Go", ""}, {"Gold", "Ab"}, {"y Ro", "A"},
    };
    // clang-format on
    d.foundTitleEdit.setText("old");
    std::string shown = "old";
    std::size_t boxes = 0;
    for (const auto& [number, title] : steps) {
        SCOPED_TRACE("number \"" + number + "\"");
        if (!title) d.f.platform.answer(ui::Answer::Ok);
        d.search(number);
        shown = title.value_or(shown);
        EXPECT_EQ(d.foundTitleEdit.text(), shown);
        if (!title) d.f.expectBox(boxes++, 16, "Error", kNotFound);
        EXPECT_TRUE(d.window.isLoaded());
    }
    EXPECT_EQ(d.f.mainWindow->selectedList(), "Rock");  // the search never touches the main window

    // Opened again, it starts with empty fields and reads the file anew.
    ASSERT_TRUE(d.cancelButton.click());  // the rest of closing is every dialog's
    EXPECT_FALSE(d.window.isLoaded());
    ASSERT_TRUE(d.f.view.articleSearchButton.click());
    EXPECT_EQ(d.articleNumberEdit.text() + d.foundTitleEdit.text(), "");
    d.search("z001");
    EXPECT_EQ(d.foundTitleEdit.text(), "Zappa");
}

}  // namespace
