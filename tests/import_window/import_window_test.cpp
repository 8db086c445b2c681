// The "Import CSV" dialog on the memory controls over the main window and a real folder holding
// "Rock" (abc, abcd, xabc, 1st, Zebra).
#include "import_window/import_window.h"

#include <gtest/gtest.h>

#include "catalogue/entry_rules.h"
#include "tests/support/memory_main_window.h"

namespace {

using namespace ui::memory;

// A ';' file as a European spreadsheet saves it: a new title, one the list holds, one the file
// holds already, and one without a title.
const std::string kCsv =
    "Artist;Title;Format;Notes\r\nAir;Moon;LP;first\r\nBee;abc;CD;\r\nCat;Moon;LP;\r\nDog;;CD;\r\n";

struct ImportWindowTest : ::testing::Test {
    ImportWindowTest() {
        own(window, targetBox, delimiterBox, encodingBox, titleBox, typeBox, discsBox,
            informationBox, previewTable, importButton, saveRefusedButton, cancelButton);
        test_support::putRock(f.folder);
        f.out.put("in.csv", kCsv);
        f.start();
        f.open("Rock");
        f.platform.openPath = f.out.file("in.csv");
        dialog.onImportCommand();
    }
    // The preview's rows as the dry run prints them, joined by "|".
    std::string verdicts() const {
        std::string cells;
        for (int row = 0; row < previewTable.rowCount(); ++row) {
            cells += "line " + previewTable.cell(row, 0) + ": " + previewTable.cell(row, 1) + "|";
        }
        return cells;
    }
    void choose(MemoryComboBox& box, const std::string& text) {
        box.setText(text);
        dialog.onChoiceChanged();
    }

    test_support::MainWindowFixture f;
    MemoryWindow window;
    MemoryLabel fileLabel, amountLabel, problemLabel;
    MemoryComboBox targetBox, delimiterBox{true}, encodingBox{true}, titleBox, typeBox, discsBox,
        informationBox;
    MemoryTable previewTable;
    MemoryButton importButton, saveRefusedButton, cancelButton;
    import_window::ImportWindow dialog{
        {window, fileLabel, targetBox, delimiterBox, encodingBox, titleBox, typeBox, discsBox,
         informationBox, previewTable, amountLabel, problemLabel, importButton, saveRefusedButton,
         cancelButton},
        f.platform,
        f.store,
        *f.mainWindow};
};

TEST_F(ImportWindowTest, PresetsPreviewsAndWritesWhatTheCommandLineWrites) {
    ASSERT_TRUE(window.isLoaded());
    EXPECT_EQ(targetBox.text() + "|" + delimiterBox.text() + "|" + encodingBox.text() + "|" +
                  titleBox.text() + "|" + typeBox.text() + "|" + discsBox.text() + "|" +
                  informationBox.text(),
              "Rock|Semicolon|UTF-8|Title|Format||Notes");
    EXPECT_EQ(verdicts(),
              "line 2: added as M001|line 3: duplicate of a title already in the "
              "list|line 4: duplicate of line 2|line 5: refused: " +
                  catalogue::entryRefusal({}) + "|");
    EXPECT_EQ(amountLabel.caption(), "4 rows: 1 to add, 2 duplicates, 1 refused");

    // The refused rows as the file holds them, with the reason last.
    f.platform.savePath = f.out.file("fix");
    ASSERT_TRUE(saveRefusedButton.click());
    EXPECT_EQ(f.out.get("fix.csv"),
              "Artist;Title;Format;Notes;\"why it was not added\"\r\n"
              "Bee;abc;CD;;\"duplicate of a title already in the list\"\r\n"
              "Cat;Moon;LP;;\"duplicate of line 2\"\r\n"
              "Dog;;CD;;\"refused: " +
                  catalogue::entryRefusal({}) + "\"\r\n");

    // A template chosen: the rows planned again, as `--map` plans them.
    choose(titleBox, "{Artist} - {Title}");
    EXPECT_EQ(verdicts(),
              "line 2: added as A003|line 3: added as B001|line 4: added as C001|"
              "line 5: added as D001|");

    // The same choices on a copy of the folder, as `pemla import` takes them.
    test_support::TempFolder copy;
    test_support::putRock(copy);
    catalogue::Store copyStore(copy.path());
    catalogue::importCsv(copyStore, "Rock", kCsv,
                         {{"{Artist} - {Title}", "Format", "", "Notes"}, {}, {}});
    ASSERT_TRUE(importButton.click());
    test_support::Files written = test_support::snapshot(f.folder.path());
    written.erase("information.dat");
    written.erase("type.dat");
    EXPECT_EQ(written, test_support::snapshot(copy.path()));
    EXPECT_EQ(f.mainWindow->selectedList() + "|" + f.view.titleEdit.text() + "|" +
                  f.view.articleNumberEdit.text(),
              "Rock|Air - Moon|A003");
    // One change, taken back by Undo.
    ASSERT_TRUE(f.view.undoCommand.click());
    EXPECT_EQ(f.folder.get("Rock.dat").find("Air - Moon"), std::string::npos);
}

TEST_F(ImportWindowTest, RefusesANewListsBadNameAndCancelWritesNothing) {
    const test_support::Files before = f.files();
    choose(targetBox, "New");
    EXPECT_EQ(amountLabel.caption(), "4 rows: 2 to add to the new list, 1 duplicate, 1 refused");
    choose(targetBox, "a/b");
    EXPECT_EQ(problemLabel.caption(),
              std::string("The list \"a/b\" cannot be created: ") + catalogue::kBadName);
    EXPECT_FALSE(importButton.click());
    choose(targetBox, "Rock");
    choose(titleBox, "");
    EXPECT_EQ(problemLabel.caption(), "Choose the column or the template that fills the titles.");
    // Read with commas, the file has one column.
    choose(delimiterBox, "Comma");
    EXPECT_TRUE(problemLabel.caption().starts_with("The type \"Format\" names no column"));
    EXPECT_FALSE(importButton.click());
    // Read as another encoding than the one found.
    choose(delimiterBox, "Semicolon");
    choose(encodingBox, "UTF-16 BE");
    EXPECT_EQ(
        problemLabel.caption(),
        "The file is not UTF-16 BE text: the character at byte 82 is cut off or a lone half.");
    choose(encodingBox, "Windows-1252");
    choose(titleBox, "Title");
    EXPECT_EQ(amountLabel.caption(), "4 rows: 1 to add, 2 duplicates, 1 refused");
    ASSERT_TRUE(cancelButton.click());
    EXPECT_FALSE(window.isLoaded());
    // A file that cannot be read is named, and the dialog does not open.
    f.platform.openPath = f.out.file("gone.csv");
    f.platform.answer(ui::Answer::Ok);
    dialog.onImportCommand();
    EXPECT_FALSE(window.isLoaded());
    ASSERT_FALSE(f.platform.shown().empty());
    EXPECT_NE(f.platform.shown().back().prompt.find("gone.csv"), std::string::npos);
    EXPECT_EQ(f.files(), before);
}

}  // namespace
