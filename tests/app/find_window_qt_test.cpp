// The "Find in all lists" window on Qt, driven by the keys a user presses; what it shows is the
// window logic's, tested on the memory controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "app/program.h"
#include "tests/e2e/qt_user.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(FindWindowOnQt, OpensByItsShortcutAndIsWorkedByKeysBesideTheMainWindow) {
    test_support::TempFolder folder;
    test_support::putMusicCatalogue(folder);
    test_support::putRock(folder);
    ui::qt::QtPlatform platform;
    app::Program program(folder.path(), platform);
    program.start();
    app::MainWindowView& main = program.mainWindow();
    app::FindView& find = program.findWindow();
    QApplication::setActiveWindow(main.widget());
    QTest::keyClick(main.widget(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(find.widget()->isVisible());
    QApplication::setActiveWindow(find.widget());
    ASSERT_EQ(QApplication::focusWidget(), find.searchEdit);
    EXPECT_TRUE(main.widget()->isEnabled());
    for (QWidget* control : std::initializer_list<QWidget*>{
             find.searchEdit, find.scopeBox, find.fieldBox, find.exactCheck, find.resultTable,
             find.saveButton, find.closeButton}) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
    }

    qt_user::retype(find.searchEdit, "ab");
    const QAbstractItemModel* rows = find.resultTable->model();
    ASSERT_EQ(rows->rowCount(), 3);
    // The Title heading clicked twice: the other way round.
    QHeaderView* headings = find.resultTable->horizontalHeader();
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(headings->sectionViewportPosition(2) + 4, 4));
    }
    EXPECT_EQ(rows->index(0, 2).data().toString(), QStringLiteral("xabc"));

    // Down goes into the table; Enter opens the row in the main window, and Escape closes.
    QTest::keyClick(find.searchEdit, Qt::Key_Down);
    ASSERT_TRUE(find.resultTable->hasFocus());
    QTest::keyClick(find.resultTable, Qt::Key_Down);
    QTest::keyClick(find.resultTable, Qt::Key_Return);
    EXPECT_EQ(main.titleEdit->text(), QStringLiteral("abcd"));
    EXPECT_TRUE(find.widget()->isVisible());
    QTest::keyClick(find.resultTable, Qt::Key_Escape);
    EXPECT_FALSE(find.widget()->isVisible());
}

}  // namespace
