/*
 * Sets up the fixture and implements its helpers that act as the user and read back the results.
 * The constructor writes suggestion files into the catalogue folder and hands the main window its
 * dialog windows; start() loads the window later. Helpers queue message box answers before
 * pressing, since the platform throws on a box with no scripted answer.
 */
#include "tests/support/memory_main_window.h"

#include <gtest/gtest.h>

namespace test_support {

MainWindowFixture::MainWindowFixture()
    : store(folder.path(), sys),
      mainWindow(std::make_unique<main_window::MainWindow>(view.controls(), platform, store)),
      newList(newListView.controls(), platform, store, *mainWindow),
      exporter(exportView.controls(), platform, store, *mainWindow) {
    folder.put("type.dat", "Types\r\nMusic CD\r\nDVD video\r\nGame\r\n");
    folder.put("information.dat", "Information\r\nOriginal\r\nCopy\r\n");
    folder.put("pemla.dat", "");
    mainWindow->setDialogs({&newListView.window, &exportView.window, nullptr});
}

bool MainWindowFixture::pick(ui::memory::MemoryListBox& box, const std::string& item) {
    const bool shown = box.userSelect(item);
    EXPECT_TRUE(shown) << "not shown: " << item;
    return shown;
}

void MainWindowFixture::fill(const catalogue::Entry& e) {
    retype(view.titleEdit, e.title);
    retype(view.typeBox, e.type);
    retype(view.discsBox, e.discs);
    retype(view.informationBox, e.information);
}

void MainWindowFixture::addDylan(const std::string& information) {
    fill({"Dylan", "Game", "1", information});
    press(view.addButton, {ui::Answer::Ok});
}

void MainWindowFixture::deleteList() {
    press(view.deleteListButton, {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Ok});
}

void MainWindowFixture::createList(const std::string& name) {
    // Nothing is queued here, so a box shown on the way takes a leftover answer or throws
    // UnscriptedMessageBox.
    view.createListButton.click();
    newListView.nameEdit.type(name);
    newListView.createButton.click();
}

Files MainWindowFixture::files() const {
    Files files = snapshot(folder.path());
    files.merge(snapshot(out.path(), "out/"));
    for (auto& [name, bytes] : files) {
        // Every occurrence of the output folder's path is replaced, so expected contents do not
        // depend on where the temporary folder lies.
        for (std::size_t at; (at = bytes.find(out.path())) != std::string::npos;) {
            bytes.replace(at, out.path().size(), "<out>");
        }
    }
    return files;
}

std::vector<ui::memory::MemoryPlatform::Shown> MainWindowFixture::errors() const {
    std::vector<ui::memory::MemoryPlatform::Shown> shown;
    for (const auto& box : platform.shown()) {
        if (box.title == "Error") shown.push_back(box);
    }
    return shown;
}

void MainWindowFixture::expectBox(std::size_t before, int style, const std::string& title,
                                  const std::string& prompt) const {
    const auto& shown = platform.shown();
    // On failure ASSERT_EQ returns from this helper only; the test goes on.
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().style, style);
    EXPECT_EQ(shown.back().title, title);
    if (!prompt.empty()) {
        EXPECT_EQ(shown.back().prompt, prompt);
    }
}

}  // namespace test_support
