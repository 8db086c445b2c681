// The "Import CSV" dialog on Qt, opened from the File menu and worked by typing: what it shows
// is the dialog logic's, tested on the memory controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include "app/program.h"
#include "tests/e2e/qt_user.h"
#include "tests/support/temp_folder.h"

namespace {

// The real platform, but the file chooser answers with the test's file.
struct ChosenFilePlatform : ui::qt::QtPlatform {
    std::optional<std::string> chooseOpenFile(const std::string&) override { return path; }
    std::string path;
};

TEST(ImportDialogOnQt, OpensFromTheMenuFollowsTypingAndShowsTheImportedTitle) {
    test_support::TempFolder folder, out;
    test_support::putMusicCatalogue(folder);
    test_support::putRock(folder);
    out.put("in.csv", "Artist,Title,Format\r\nAir,Moon,LP\r\nBee,abc,CD\r\n");
    ChosenFilePlatform platform;
    platform.path = out.file("in.csv");
    app::Program program(folder.path(), platform);
    program.start();
    app::MainWindowView& main = program.mainWindow();
    app::ImportView& dialog = program.importDialog();
    qt_user::pick(main.listNames, QStringLiteral("Rock"));
    main.importAction->trigger();
    ASSERT_TRUE(dialog.widget()->isVisible());
    const QAbstractItemModel* rows = dialog.previewTable->model();
    qt_user::retype(dialog.titleBox, "{Artist} {Title}");
    EXPECT_EQ(rows->index(1, 1).data().toString(), QStringLiteral("added as B001"));
    qt_user::click(dialog.importButton);
    EXPECT_FALSE(dialog.widget()->isVisible());
    EXPECT_TRUE(main.widget()->isEnabled());
    EXPECT_EQ(main.titleEdit->text(), QStringLiteral("Air Moon"));
}

}  // namespace
