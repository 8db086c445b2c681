// The real main window on Qt, driven through its widgets: the largest list's keys, and a start
// that fails; the handlers' file effects are proven on the memory controls and in the end-to-end
// run.
#include <gtest/gtest.h>

#include <QTest>

#include "app/program.h"
#include "bench/catalogue_maker.h"
#include "tests/e2e/qt_user.h"
#include "tests/support/temp_folder.h"
#include "ui/qt/qt_platform.h"

namespace {

using qt_user::pick;
using qt_user::rows;
using qt_user::rowText;

// The program on a folder, its main window shown.
struct QtMainWindow {
    explicit QtMainWindow(const test_support::TempFolder& folder)
        : program(folder.path(), platform), view(program.mainWindow()) {
        program.start();
    }
    ui::qt::QtPlatform platform;
    app::Program program;
    app::MainWindowView& view;
};

TEST(MainWindowOnQt, TheFindBoxStepsThroughTheLargestList) {
    test_support::TempFolder folder;
    bench::writeCatalogue(folder.path(), "Big");
    bench::writeList(folder.path(), "Big", 32767);
    QtMainWindow w(folder);
    pick(w.view.listNames, QStringLiteral("Big"));
    ASSERT_EQ(rows(w.view.titleList), 32767);

    // The "Find title" box: a key searches every row (each title holds a space); F3 and
    // Shift+F3 step and wrap.
    w.view.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.view.widget()));
    qt_user::retype(w.view.findEdit, " ");
    std::vector<int> rows = {w.view.titleList->currentIndex().row()};
    for (auto modifier : {Qt::ShiftModifier, Qt::NoModifier}) {
        QTest::keyClick(w.view.findEdit, Qt::Key_F3, modifier);
        rows.push_back(w.view.titleList->currentIndex().row());
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 32766, 0}));
    EXPECT_EQ(w.view.titleEdit->text(), rowText(w.view.titleList, 0));
}

// Ctrl+Z and Ctrl+Y take back a box's own typing while it has some, and then the change to the
// catalogue.
TEST(MainWindowOnQt, CtrlZAndCtrlYTakeAChangeBackAndMakeItAgain) {
    test_support::TempFolder folder;
    test_support::putMusicCatalogue(folder);
    QtMainWindow w(folder);
    pick(w.view.listNames, QStringLiteral("Music"));
    const test_support::Files before = test_support::snapshot(folder.path());
    w.view.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.view.widget()));
    EXPECT_FALSE(w.view.undoAction->isEnabled() || w.view.redoAction->isEnabled());
    qt_user::retype(w.view.titleEdit, "Dune");
    qt_user::click(w.view.addButton);
    EXPECT_EQ(w.view.undoAction->text(), QStringLiteral("&Undo Add \"Dune\""));
    EXPECT_TRUE(w.view.undoAction->isEnabled());
    qt_user::retype(w.view.titleEdit, "x");
    QTest::keyClick(w.view.titleEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.view.titleEdit->text(), QString());  // the typed "x" taken back
    QTest::keyClick(w.view.titleEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(test_support::snapshot(folder.path()), before);
    QTest::keyClick(w.view.titleEdit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.view.titleEdit->text(), QStringLiteral("Dune"));  // redone and selected
}

TEST(MainWindowOnQt, AMissingFileStopsTheStartWithAMessage) {
    test_support::TempFolder folder;
    folder.put("type.dat", "Types\r\n");
    folder.put("pemla.dat", "");
    qt_user::Boxes boxes;
    {
        QtMainWindow w(folder);
        EXPECT_EQ(std::pair(w.platform.ended(), w.platform.status()), std::pair(true, 1));
        EXPECT_FALSE(w.view.widget()->isVisible());
    }
    ui::qt::QtWindow::setEnding(false);
    EXPECT_EQ(boxes.shown.size(), 1u);  // what it says is the window logic's, tested there
}

}  // namespace
