#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/store.h"
#include "main_window/main_window.h"
#include "tests/support/faulty_sys.h"
#include "tests/support/memory_dialogs.h"
#include "tests/support/temp_folder.h"

namespace test_support {

// The main window's controls in memory, each owned by the window so that a disabled window
// refuses input.
struct MemoryMainWindow {
    MemoryMainWindow() {
        ui::memory::own(window, listNames, createListButton, deleteListButton, titleList,
                        articleSearchButton, deleteEntryButton, exportButton, exitButton, titleEdit,
                        typeBox, discsBox, informationBox, articleNumberEdit, addButton,
                        changeButton, resetButton, undoCommand, redoCommand, aboutCommand);
    }
    main_window::MainWindowControls controls() {
        return {window,
                listsLabel,
                listNames,
                createListButton,
                deleteListButton,
                titleCountLabel,
                titleList,
                articleSearchButton,
                deleteEntryButton,
                exportButton,
                exitButton,
                columnHeaderLabel,
                titleEdit,
                typeBox,
                discsBox,
                informationBox,
                articleNumberLabel,
                articleNumberEdit,
                addButton,
                changeButton,
                resetButton,
                undoCommand,
                redoCommand,
                aboutCommand};
    }

    ui::memory::MemoryWindow window;
    ui::memory::MemoryLabel listsLabel;
    ui::memory::MemoryListBox listNames;
    ui::memory::MemoryButton createListButton;
    ui::memory::MemoryButton deleteListButton;
    ui::memory::MemoryLabel titleCountLabel;
    ui::memory::MemoryListBox titleList;
    ui::memory::MemoryButton articleSearchButton;
    ui::memory::MemoryButton deleteEntryButton;
    ui::memory::MemoryButton exportButton;
    ui::memory::MemoryButton exitButton;
    ui::memory::MemoryLabel columnHeaderLabel;
    ui::memory::MemoryTextBox titleEdit;
    ui::memory::MemoryComboBox typeBox;
    ui::memory::MemoryComboBox discsBox;
    ui::memory::MemoryComboBox informationBox;
    ui::memory::MemoryLabel articleNumberLabel;
    ui::memory::MemoryTextBox articleNumberEdit;
    ui::memory::MemoryButton addButton;
    ui::memory::MemoryButton changeButton;
    ui::memory::MemoryButton resetButton;
    ui::memory::MemoryButton undoCommand;
    ui::memory::MemoryButton redoCommand;
    ui::memory::MemoryButton aboutCommand;
};

// A catalogue folder with the supplied suggestion files and an empty index, an output folder,
// and the main window with its new-list and export dialogs on it, every system call going
// through `sys`. Call start() after putting the files a test needs.
struct MainWindowFixture {
    MainWindowFixture();

    // Loads the main window (its start-up runs).
    void start() { view.window.show(); }
    // The user selects a list, or a title of the open list; false (and a failure) when it is
    // not shown.
    bool open(const std::string& list) { return pick(view.listNames, list); }
    bool select(const std::string& title) { return pick(view.titleList, title); }
    bool pick(ui::memory::MemoryListBox& box, const std::string& item);
    // The user clears the entry fields and types these values; or clears one box and types.
    void fill(const catalogue::Entry& entry);
    template <typename Box>
    static void retype(Box& box, const std::string& text) {
        box.type(std::string(box.text().size(), '\b') + text);
    }
    // The user presses the button, the message boxes it shows answered in this order.
    void press(ui::memory::MemoryButton& button, const std::vector<ui::Answer>& answers = {}) {
        for (ui::Answer answer : answers) platform.answer(answer);
        button.click();
    }
    // The user adds "Dylan" (Game, 1) with this information to the open list, or deletes the
    // selected list confirming twice; an error box, should one come, is answered.
    void addDylan(const std::string& information = "x");
    void deleteList();
    // The user opens the new-list dialog, types the name and presses "Create".
    void createList(const std::string& name);

    // The catalogue folder's files, and the output folder's under "out/", whose path in them
    // reads "<out>".
    Files files() const;
    // The message boxes titled "Error" shown so far.
    std::vector<ui::memory::MemoryPlatform::Shown> errors() const;
    // Exactly one message box was shown since `before` boxes, with this style, title and prompt
    // (any prompt when none is given).
    void expectBox(std::size_t before, int style, const std::string& title,
                   const std::string& prompt = {}) const;

    TempFolder folder, out;
    FaultySys sys;
    catalogue::Store store;
    ui::memory::MemoryPlatform platform;
    MemoryMainWindow view;
    std::unique_ptr<main_window::MainWindow> mainWindow;
    MemoryNewList newListView;
    new_list::NewListDialog newList;
    MemoryExportDialog exportView;
    exporting::ExportDialog exporter;
};

}  // namespace test_support
