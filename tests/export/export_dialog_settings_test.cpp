// The export dialog's opening and closing on in-memory controls: loading, falling back to the
// defaults, drives, and saving on every closing.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "tests/export/export_fixture.h"

namespace {

using export_test::ExportFixture;
using test_support::crlf;

std::string defaultsFor(const std::string& folder) {
    return crlf({folder, "0", "0", "0", "0", "0", "0", "10", "Top"});
}

// What the dialog shows, written as a settings file with plain check values.
std::string shown(ExportFixture& f) {
    std::vector<std::string> lines = {f.dialog.folderList.path()};
    for (auto* box :
         {&f.dialog.articleNumbersCheck, &f.dialog.htmlCheck, &f.dialog.counterCheck,
          &f.dialog.dateCheck, &f.dialog.separatorLinesCheck, &f.dialog.lastAddedCheck}) {
        lines.push_back(std::to_string(box->value()));
    }
    lines.push_back(f.dialog.lastAddedAmountEdit.text());
    lines.push_back(f.dialog.lastAddedPlaceBox.text());
    return crlf(lines);
}

TEST(ExportSettingsLoad, NoSettingsWritesTheDefaultsForHomeOrElseTheWorkingFolder) {
    // HOME as the fixture sets it, naming no folder, or unset (the account's home counts then).
    for (const std::string home : {"", "/no/such/home", "unset"}) {
        ExportFixture f;
        home == "unset" ? ::unsetenv("HOME") : home.empty() ? 0 : ::setenv("HOME", home.c_str(), 1);
        f.openMovies();
        f.openDialog();
        EXPECT_EQ(f.dialog.window.caption() + "|" + f.dialog.outputFolderLabel.caption() + "|" +
                      f.dialog.lastAddedAmountLabel.caption() + "|" +
                      f.dialog.lastAddedPlaceLabel.caption() + "|" +
                      f.dialog.exportButton.caption() + "|" + f.dialog.cancelButton.caption() +
                      "|" + f.dialog.articleNumbersCheck.caption() + "|" +
                      f.dialog.htmlCheck.caption() + "|" + f.dialog.counterCheck.caption() + "|" +
                      f.dialog.dateCheck.caption() + "|" + f.dialog.separatorLinesCheck.caption() +
                      "|" + f.dialog.lastAddedCheck.caption() + "|" +
                      f.dialog.noInformationCheck.caption(),
                  "Export list|Output path:|Amount of last added|Add the last added list in|"
                  "Export|Cancel|Include Article number|Save as HTML|Include counter|"
                  "Include date|Separate line|Include last added on the list|"
                  "Don't include information");
        EXPECT_EQ(f.dialog.lastAddedAmountEdit.maxLength(), 2);
        const passwd* account = ::getpwuid(::getuid());
        std::string folder =
            std::filesystem::absolute(f.main.folder.path()).lexically_normal().string();
        if (home.empty()) folder = f.home.path();
        if (home == "unset" && account != nullptr && std::filesystem::is_directory(account->pw_dir))
            folder = account->pw_dir;
        EXPECT_EQ(f.main.folder.get("export.dat") + shown(f),
                  defaultsFor(folder) + defaultsFor(folder));
    }
}

TEST(ExportSettingsLoad, EachValueLoadsAsItIsOrAloneFallsBackToItsDefault) {
    using Lines = std::vector<std::string>;
    const std::pair<Lines, Lines> cases[] = {
        // the file, and what the dialog shows ("~" stands for the home folder)
        {{"/", " 1 ", "1", " 0 ", "3", "2", "", "ab", "Bottom"},
         {"/", "1", "1", "0", "0", "2", "0", "ab", "Bottom"}},
        {{"/", " 1 ", " 1 ", " 0 "}, {"/", "1", "1", "0", "0", "0", "0", "10", "Top"}},
        {{"/no/such/folder", "1", "0", "1", "1", "1", "1", "5", "Middle"},
         {"~", "1", "0", "1", "1", "1", "1", "5", "Top"}},
        {{"relative/folder", "1", "1", "1", "1", "1", "1", "\"\"\"5\"", "Top"},
         {"~", "1", "1", "1", "1", "1", "1", "\"5", "Top"}},
        {{"\"/open", "1", "1", "1", "1", "1", "1", "5", "Top"},
         {"~", "1", "1", "1", "1", "1", "1", "5", "Top"}},
    };
    for (auto [file, expected] : cases) {
        ExportFixture f;
        f.openMovies();
        f.main.folder.put("export.dat", crlf(file));
        f.openDialog();
        SCOPED_TRACE(file[0] + " / " + file.back());
        if (expected[0] == "~") expected[0] = f.home.path();
        EXPECT_EQ(shown(f), crlf(expected));
        EXPECT_EQ(f.main.folder.get("export.dat"), crlf(file));  // nothing replaced on load
    }
}

TEST(ExportSettingsLoad, TheDriveIsTheVolumeHoldingTheFolder) {
    // The test folders live in the temporary folder, here taken as a volume of its own.
    const std::string volume = std::filesystem::temp_directory_path().string();
    ExportFixture f;
    f.dialog.driveList.offer({"/", "/no-such-volume", volume});
    const std::string sub = f.out.file("sub");
    std::filesystem::create_directory(sub);
    f.openMovies();
    f.main.folder.put("export.dat", defaultsFor(sub));
    f.openDialog();
    EXPECT_EQ(f.dialog.driveList.drive(), volume);
    EXPECT_EQ(f.dialog.folderList.path(), sub);

    // Choosing a drive shows its root, quietly; one that cannot be read is refused with a beep.
    const int beeps = f.main.platform.beeps;
    ASSERT_TRUE(f.dialog.driveList.setDrive("/"));
    EXPECT_EQ(f.dialog.folderList.path(), "/");
    EXPECT_EQ(f.main.platform.beeps, beeps);
    ASSERT_TRUE(f.dialog.folderList.setPath(f.out.path()));
    for (int times = 1; times <= 2; ++times) {  // and again
        ASSERT_TRUE(f.dialog.driveList.setDrive("/no-such-volume"));
        EXPECT_EQ(f.main.platform.beeps, beeps + times);
    }
    EXPECT_EQ(f.dialog.folderList.path(), f.out.path());
    EXPECT_EQ(f.dialog.driveList.drive(), volume);
}

// Closing the main window (its close box is shut while the dialog is open, so as the session
// ends) closes the dialog, which saves what it shows; the folder is quoted.
// Its own buttons and close box save the same way (the end-to-end run and the Qt dialog's test).
TEST(ExportSettingsSave, ClosingTheMainWindowSavesAFolderWithAComma) {
    ExportFixture f;
    const std::string folder = f.out.file("a, b");
    std::filesystem::create_directory(folder);
    f.openMovies();
    f.openDialog();
    ASSERT_TRUE(f.dialog.folderList.setPath(folder));
    f.dialog.lastAddedAmountEdit.setText("");
    ASSERT_TRUE(f.dialog.lastAddedPlaceBox.userPick(1));
    f.dialog.dateCheck.userToggle();
    EXPECT_FALSE(f.main.view.window.isEnabled());
    f.main.view.window.unload();
    EXPECT_FALSE(f.dialog.window.isLoaded());
    EXPECT_EQ(f.main.folder.get("export.dat"),
              crlf({'"' + folder + '"', " 0 ", " 0 ", " 0 ", " 1 ", " 0 ", " 0 ", "", "Bottom"}));
}

}  // namespace
