// The whole program as main() builds it, driven offscreen only through its widgets: a list is
// created, filled, edited, searched, exported and deleted, and every file it leaves behind is
// compared byte for byte with files written out by hand.
#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTreeView>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>

#include "app/program.h"
#include "tests/e2e/qt_user.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace qt_user;
namespace fs = std::filesystem;

const std::string kData = PEMLA_E2E_DATA;

// Compares `folder` with the expected folder: the same file names and the same bytes. In
// export.dat the token @OUTPUT@ stands for the output folder, which only the test knows.
void expectFolder(const std::string& folder, const std::string& expectedFolder,
                  const std::string& output = {}) {
    test_support::Files expected = test_support::snapshot(kData + "/" + expectedFolder);
    if (auto settings = expected.find("export.dat"); settings != expected.end()) {
        settings->second.replace(settings->second.find("@OUTPUT@"), 8, output);
    }
    EXPECT_EQ(test_support::snapshot(folder), expected) << expectedFolder;
}

// A dialog is a window of its own above the main window, not one of its children, so that
// disabling the main window leaves the dialog usable; it opens with the focus on its text box.
void expectOwnWindowAbove(QWidget* dialog, QWidget* main, QWidget* focus, const char* title) {
    EXPECT_TRUE(dialog->isVisible() && dialog->isWindow() && dialog->isEnabled());
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), main->windowHandle());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(title));
    EXPECT_EQ(dialog->focusWidget(), focus);
}

// The program as main() starts it, on a copy of the folder "start" and with a home folder of its
// own: the export dialog's first output folder, and where the window keeps its size and place.
class ProgramEndToEnd : public ::testing::Test {
  protected:
    app::Program& start() {
        ::setenv("HOME", home.path().c_str(), 1);
        fs::copy(kData + "/start", work.path());
        program_ = std::make_unique<app::Program>(work.path(), platform);
        program_->start();
        return *program_;
    }

    test_support::TempFolder work, home;
    Boxes boxes;
    ui::qt::QtPlatform platform;
    std::unique_ptr<app::Program> program_;
};
class ProgramRealClicks : public ProgramEndToEnd {};

TEST_F(ProgramEndToEnd, CreateFillEditSearchExportAndDeleteAList) {
    const std::string reports = home.file("reports");
    fs::create_directory(reports);
    app::Program& program = start();
    app::MainWindowView& main = program.mainWindow();
    EXPECT_EQ(main.widget()->windowTitle(), QStringLiteral("Pemla 0.90Beta"));
    ASSERT_EQ(rows(main.listNames), 1);

    // A new list, with its information column. Enter and Escape do nothing, in the name box and
    // on a focused button alike; the close box gives the main window back.
    click(main.createListButton);
    app::NewListView& newList = program.newListDialog();
    expectOwnWindowAbove(newList.widget(), main.widget(), newList.nameEdit, "Create new list");
    EXPECT_EQ(newList.nameEdit->maxLength(), 26);
    QTest::keyClicks(newList.nameEdit, QStringLiteral("Jazz"));
    QTest::keyClick(newList.nameEdit, Qt::Key_Return);
    QTest::keyClick(newList.nameEdit, Qt::Key_Escape);
    newList.createButton->setFocus();
    QTest::keyClick(newList.createButton, Qt::Key_Return);
    QTest::keyClick(newList.createButton, Qt::Key_Enter);
    QTest::keyClick(newList.cancelButton, Qt::Key_Escape);
    ASSERT_TRUE(newList.widget()->isVisible());
    newList.widget()->close();
    ASSERT_TRUE(!newList.widget()->isVisible() && main.widget()->isEnabled());
    click(main.createListButton);
    retype(newList.nameEdit, "Films");
    click(newList.createButton);
    ASSERT_TRUE(main.widget()->isEnabled());
    pick(main.listNames, QStringLiteral("Films"));
    ASSERT_EQ(rows(main.titleList), 1);

    // Three entries.
    const char* added[][4] = {{"Am\xe9lie", "DVD video", "1", "Original"},
                              {"Brazil", "Blu-ray video", "2", "Copy"},
                              {"Casablanca", "DVD video", "1", "Boxed"}};
    QWidget* const fields[] = {main.titleEdit, main.typeBox, main.discsBox, main.informationBox};
    for (const auto& entry : added) {
        for (int i = 0; i < 4; ++i) retype(fields[i], entry[i]);
        click(main.addButton);
    }
    ASSERT_EQ(rows(main.titleList), 4);
    EXPECT_EQ(main.titleCountLabel->text(), QStringLiteral("... amount:  4 ..."));
    // After the reset, Down starts again at the first suggestion.
    QTest::keyClick(main.typeBox, Qt::Key_Down);
    EXPECT_EQ(main.typeBox->currentText(), QStringLiteral("DVD video"));

    // Brazil becomes a title of another letter: it gets a new article number.
    pick(main.titleList, QStringLiteral("Brazil"));
    EXPECT_EQ(main.articleNumberEdit->text(), QStringLiteral("B001"));
    retype(main.titleEdit, "Zazie dans le m\xe9tro");
    retype(main.typeBox, "DVD video");
    retype(main.informationBox, "Signed");
    click(main.changeButton);
    EXPECT_EQ(boxes.take(), Shown{"Change item: Are ya sure yo want to change selected entry?"});
    pick(main.titleList, QString::fromLatin1("Zazie dans le m\xe9tro"));
    EXPECT_EQ(main.articleNumberEdit->text(), QStringLiteral("Z001"));

    pick(main.titleList, QStringLiteral("Casablanca"));
    click(main.deleteEntryButton);
    EXPECT_EQ(boxes.take(), Shown{"Change item: Are ya sure yo want to DELETE selected entry?"});
    EXPECT_EQ(rows(main.titleList), 3);

    // The search finds the changed title by its number, typed in small letters; the box takes
    // four characters, and Enter does not search.
    click(main.articleSearchButton);
    app::SearchView& search = program.searchDialog();
    expectOwnWindowAbove(search.widget(), main.widget(), search.articleNumberEdit,
                         "Search article number");
    QTest::keyClicks(search.articleNumberEdit, QStringLiteral("z0011"));
    QTest::keyClick(search.articleNumberEdit, Qt::Key_Return);
    QTest::keyClick(search.articleNumberEdit, Qt::Key_Escape);
    EXPECT_EQ(search.foundTitleEdit->text(), QString());
    click(search.searchButton);
    EXPECT_EQ(search.foundTitleEdit->text(), QString::fromLatin1("Zazie dans le m\xe9tro"));
    search.widget()->close();
    ASSERT_TRUE(main.widget()->isEnabled());

    // Export: first as text with article numbers and the last two added below the table.
    click(main.exportButton);
    app::ExportView& exporter = program.exportDialog();
    ASSERT_TRUE(exporter.widget()->isVisible());
    EXPECT_EQ(exporter.controls().folderList.path(), home.path());
    auto* folders = static_cast<QFileSystemModel*>(exporter.folderList->model());
    exporter.folderList->setCurrentIndex(folders->index(QString::fromStdString(reports)));
    ASSERT_EQ(exporter.controls().folderList.path(), reports);
    for (QCheckBox* box : {exporter.articleNumbersCheck, exporter.separatorLinesCheck,
                           exporter.counterCheck, exporter.lastAddedCheck}) {
        click(box);
    }
    retype(exporter.lastAddedAmountEdit, "2");
    exporter.lastAddedPlaceBox->setFocus();
    QTest::keyClick(exporter.lastAddedPlaceBox, Qt::Key_Down);
    EXPECT_EQ(exporter.lastAddedPlaceBox->currentText(), QStringLiteral("Bottom"));
    click(exporter.exportButton);
    EXPECT_EQ(boxes.take(), Shown{"Done: Export done!"});

    // Then as an HTML page without article numbers, the last two added on top.
    click(exporter.articleNumbersCheck);
    click(exporter.htmlCheck);
    QTest::keyClick(exporter.lastAddedPlaceBox, Qt::Key_Up);
    click(exporter.exportButton);
    EXPECT_EQ(boxes.take(), Shown{"Done: Export done!"});
    click(exporter.cancelButton);
    ASSERT_TRUE(main.widget()->isEnabled());

    expectFolder(work.path(), "before-delete", reports);
    expectFolder(reports, "out");

    // The list goes, after two confirmations; the other list stays as it was.
    pick(main.listNames, QStringLiteral("Films"));
    click(main.deleteListButton);
    EXPECT_EQ(boxes.take(), (Shown{"DELETE?: ARE YA SURE YA WANT TO DELETE THE SELECTED LIST?",
                                   "DELETE?: ARE YA REALLY SURE?"}));
    ASSERT_EQ(rows(main.listNames), 1);
    EXPECT_EQ(rows(main.titleList), 0);

    expectFolder(work.path(), "end", reports);
    EXPECT_EQ(boxes.take(), Shown{});

    // Without its article file a list cannot be searched: the box names the file, and the
    // dialog never stays open over a disabled main window.
    fs::remove(work.file("Games.art"));
    pick(main.listNames, QStringLiteral("Games"));
    click(main.articleSearchButton);
    const Shown shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("\"Games.art\""), std::string::npos) << shown[0];
    EXPECT_TRUE(!search.widget()->isVisible() && main.widget()->isEnabled());
}

// A mouse click as the X server delivers it, through xdotool, on `row` of `list`: the view then
// highlights by its own rules, which no synthetic event reaches.
void realClick(QListView* list, int row) {
    const QPoint at =
        list->viewport()->mapToGlobal(list->visualRect(list->model()->index(row, 0)).center());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.1",
                   "click", "1"});
    ASSERT_TRUE(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0)
        << xdotool.readAllStandardError().toStdString();
    QTest::qWait(300);
}

// What the list highlights and what the fields show agree after a title is deleted from the
// middle and from the end, and a click on the row in its place fills the fields.
TEST_F(ProgramRealClicks, TheHighlightedTitleIsTheOneTheFieldsShow) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        GTEST_SKIP() << "needs an X display: ctest runs it as e2e_real_clicks under xvfb-run";
    }
    app::Program& program = start();
    app::MainWindowView& main = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget()));
    click(main.createListButton);
    retype(program.newListDialog().nameEdit, "Films");
    click(program.newListDialog().createButton);
    pick(main.listNames, QStringLiteral("Films"));
    for (const char* title : {"Alien", "Batman", "Casablanca", "Dune"}) {
        retype(main.titleEdit, title);
        click(main.addButton);
    }
    ASSERT_EQ(rows(main.titleList), 5);  // with the new list's empty entry

    const auto highlighted = [&] {
        const QModelIndexList rows = main.titleList->selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : rows.front().data().toString();
    };
    // Batman from the middle, then Dune from the end: each time the title in its place is
    // clicked, highlighted by the view or not.
    for (const auto& [gone, next, article] :
         {std::tuple("Batman", "Casablanca", "C001"), std::tuple("Dune", "Casablanca", "C001")}) {
        SCOPED_TRACE(gone);
        const auto found = main.titleList->model()->match(main.titleList->model()->index(0, 0),
                                                          Qt::DisplayRole, QString(gone));
        ASSERT_EQ(found.size(), 1);
        realClick(main.titleList, found.front().row());
        ASSERT_EQ(main.titleEdit->text(), QString(gone));
        click(main.deleteEntryButton);
        ASSERT_EQ(boxes.take().size(), 1u);
        EXPECT_EQ(highlighted(), QString()) << "the fields show " << gone;
        const int row = std::min(found.front().row(), rows(main.titleList) - 1);
        ASSERT_EQ(rowText(main.titleList, row), QString(next));
        realClick(main.titleList, row);
        EXPECT_EQ(highlighted(), QString(next));
        EXPECT_EQ(main.titleEdit->text(), QString(next));
        EXPECT_EQ(main.articleNumberEdit->text(), QString(article));
    }
}

}  // namespace
