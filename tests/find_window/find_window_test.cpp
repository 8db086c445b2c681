// The "Find in all lists" window on the memory controls, beside the main window, over a real
// catalogue folder: Rock (five titles), Films (one) and Broken, whose entry file is cut short.
#include "find_window/find_window.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/memory_main_window.h"

namespace {

using namespace ui::memory;

struct FindWindowTest : ::testing::Test {
    FindWindowTest() {
        own(window, searchEdit, scopeBox, fieldBox, exactCheck, resultTable, saveButton);
        test_support::putRock(f.folder, {"Films"});
        f.folder.put("pemla.dat", "Rock\r\nFilms\r\nBroken\r\n");
        f.folder.put("Broken.dat", "<|?Half\r\n<|'CD\r\n");
        f.mainWindow->setDialogs({&f.newListView.window, &f.exportView.window, nullptr, &window});
        f.start();
        f.mainWindow->onFindInAllListsClicked();
    }

    // Sets the query's controls as the user does and the view reports.
    void search(const std::string& text, int field = 0, bool openList = false, bool exact = false) {
        searchEdit.setText(text);
        fieldBox.setText(find_window::kFieldCaptions[field]);
        scopeBox.setText(openList ? find_window::kOpenList : find_window::kAllLists);
        exactCheck.setValue(exact ? 1 : 0);
        finder.onQueryChanged();
    }
    // The rows shown: the given columns of each, joined by "|".
    std::string rows(std::vector<int> columns = {0, 1, 2}) const {
        std::string shown;
        for (int row = 0; row < resultTable.rowCount(); ++row) {
            for (int column : columns) shown += resultTable.cell(row, column) + "|";
            shown.back() = ',';
        }
        return shown;
    }

    test_support::MainWindowFixture f;
    MemoryWindow window;
    MemoryTextBox searchEdit;
    MemoryComboBox scopeBox{true}, fieldBox{true};
    MemoryCheckBox exactCheck;
    MemoryTable resultTable;
    MemoryLabel amountLabel, problemLabel;
    MemoryButton saveButton, closeButton;
    find_window::FindWindow finder{{window, searchEdit, scopeBox, fieldBox, exactCheck, resultTable,
                                    amountLabel, problemLabel, saveButton, closeButton},
                                   f.platform,
                                   f.store,
                                   *f.mainWindow};
};

TEST_F(FindWindowTest, SearchesAsTypedInItsScopeAndFieldSortsAndSaves) {
    ASSERT_TRUE(window.isLoaded());
    EXPECT_TRUE(f.view.window.isEnabled());  // the main window stays usable beside it
    EXPECT_EQ(problemLabel.caption(), "Not read: \"Broken.dat\" (the file ends inside an entry)");
    f.open("Rock");
    const struct {
        std::string text;
        int field;
        bool openList, exact;
        std::string rows, amount;
    } steps[] = {
        {"", 0, false, false, "", "Type to find among 6 titles in 3 lists."},
        {"", 0, true, false, "", "Type to find among 5 titles in 1 list."},
        {"ab", 0, false, false, "Rock|A002|abc,Rock|A001|abcd,Rock|X001|xabc,",
         "3 titles in 1 list"},
        {"abcD", 0, false, false, "Rock|A001|abcd,", "1 title in 1 list"},
        {"cd", 2, false, false, "Rock|X001|xabc,Rock|Z001|Zebra,", "2 titles in 1 list"},
        {"a00", 4, false, false,
         "Rock|A002|abc,Rock|A001|abcd,Films|A001|Add an item and delete me!,",
         "3 titles in 2 lists"},
        {"a00", 4, true, false, "Rock|A002|abc,Rock|A001|abcd,", "2 titles in 1 list"},
        {"ORIG", 3, false, false, "Rock|!001|1st,Rock|Z001|Zebra,", "2 titles in 1 list"},
        {"ORIG", 3, false, true, "", "0 titles in 0 lists"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        search(s.text, s.field, s.openList, s.exact);
        EXPECT_EQ(rows(), s.rows);
        EXPECT_EQ(amountLabel.caption(), s.amount);
    }
    // The open list's scope follows the list the user opens.
    search("a00", 4, true);
    f.open("Films");
    EXPECT_EQ(rows(), "Films|A001|Add an item and delete me!,");

    // Discs as numbers, equal ones in the order found, then the other way; titles in list order.
    search("a");
    const std::pair<int, std::string> sorts[] = {
        {4, "1st|1,Zebra|1,abcd|2,abc|3,xabc|10,Add an item and delete me!|DELETE ME!,"},
        {4, "Add an item and delete me!|DELETE ME!,xabc|10,abc|3,abcd|2,1st|1,Zebra|1,"},
        {2, "1st|1,abc|3,abcd|2,Add an item and delete me!|DELETE ME!,xabc|10,Zebra|1,"}};
    for (const auto& [column, sorted] : sorts) {
        ASSERT_TRUE(resultTable.userSortClick(column));
        EXPECT_EQ(rows({2, 4}), sorted);
    }
    EXPECT_EQ(resultTable.sortedBy, std::pair(2, true));

    // A new search keeps the order; the rows go to the CSV as shown.
    search("x");
    f.platform.savePath = f.out.file("found");
    ASSERT_TRUE(saveButton.click());
    EXPECT_EQ(f.out.get("found.csv"),
              "list,title,type,discs,information,article number\r\n"
              "Rock,xabc,CD,10,x,X001\r\n");
}

TEST_F(FindWindowTest, OpensARowInTheMainWindowAndFollowsItsEdits) {
    search("ab");
    ASSERT_TRUE(resultTable.userActivate(1));
    EXPECT_EQ(f.mainWindow->selectedList() + "|" + f.view.titleEdit.text() + "|" +
                  f.view.typeBox.text() + "|" + f.view.articleNumberEdit.text(),
              "Rock|abcd|DVD|A001");
    EXPECT_TRUE(window.isLoaded());
    // The list's first title opens too.
    search("1st");
    ASSERT_TRUE(resultTable.userActivate(0));
    EXPECT_EQ(f.view.titleEdit.text() + "|" + std::string(f.view.titleList.itemText(0)), "1st|1st");
    // While the main window waits for a dialog, a row opens nothing and beeps.
    f.view.window.setEnabled(false);
    search("ab");
    const int beeps = f.platform.beeps;
    ASSERT_TRUE(resultTable.userActivate(1));
    EXPECT_EQ(f.view.titleEdit.text() + "|" + std::to_string(f.platform.beeps - beeps), "1st|1");
    f.view.window.setEnabled(true);
    // A title another program has taken out of its list since selects nothing, with a beep.
    f.open("Films");
    search("xabc");
    std::vector<catalogue::Entry> rest = test_support::kRock;
    std::erase_if(rest, [](const catalogue::Entry& e) { return e.title == "xabc"; });
    f.folder.put("Rock.dat", test_support::entryText(rest));
    const int beepsBefore = f.platform.beeps;
    ASSERT_TRUE(resultTable.userActivate(0));
    EXPECT_EQ(f.mainWindow->selectedList() + "|" + std::to_string(f.view.titleList.count()) + "|" +
                  std::to_string(f.view.titleList.selectedIndex()) + "|" +
                  std::to_string(f.platform.beeps - beepsBefore),
              "Rock|4|-1|1");

    const std::string films = "Films|Add an item and delete me!,";
    const std::string created = "New|Add an item and delete me!,";
    // clang-format off
    const std::pair<std::function<void()>, std::string> edits[] = {
        {[&] { f.fill({"Dylan", "Game", "1", "x"}); f.press(f.view.addButton); },
         "Rock|abcd,Rock|Dylan," + films},
        {[&] { f.select("Dylan"); f.retype(f.view.titleEdit, "Dylan 2");
               f.press(f.view.changeButton, {ui::Answer::Yes}); },
         "Rock|abcd,Rock|Dylan 2," + films},
        {[&] { f.select("Dylan 2"); f.press(f.view.deleteEntryButton, {ui::Answer::Yes}); },
         "Rock|abcd," + films},
        {[&] { f.createList("New"); }, "Rock|abcd," + films + created},
        {[&] { f.open("New"); f.deleteList(); }, "Rock|abcd," + films},
        {[&] { f.view.undoCommand.click(); }, "Rock|abcd," + films + created},
        {[&] { f.view.redoCommand.click(); }, "Rock|abcd," + films},
    };
    // clang-format on
    search("d", 1);
    for (const auto& [edit, shown] : edits) {
        edit();
        EXPECT_EQ(rows({0, 2}), shown);
    }
    f.view.window.userClose();  // closing the main window closes it
    EXPECT_FALSE(window.isLoaded());
}

}  // namespace
