#pragma once

#include <string>

#include "app/export_view.h"
#include "app/find_view.h"
#include "app/import_view.h"
#include "app/main_window_view.h"
#include "app/new_list_view.h"
#include "app/search_view.h"
#include "catalogue/store.h"
#include "export/export_dialog.h"
#include "find_window/find_window.h"
#include "import_window/import_window.h"
#include "main_window/main_window.h"
#include "new_list/new_list_dialog.h"
#include "search/article_search_dialog.h"
#include "ui/qt/qt_platform.h"

namespace app {

// The whole program on Qt: the catalogue in one folder, the six windows laid out, and their
// window logic wired together. main() runs it on the working folder; tests run the very same
// windows on a folder of their own.
class Program {
  public:
    // Builds every window; nothing is read or shown until start().
    Program(const std::string& folder, ui::qt::QtPlatform& platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window, whose load handler reads the catalogue. When that fails, the
    // user has been told and platform.ended() is true.
    void start();

    MainWindowView& mainWindow() { return mainView_; }
    NewListView& newListDialog() { return newListView_; }
    SearchView& searchDialog() { return searchView_; }
    ExportView& exportDialog() { return exportView_; }
    FindView& findWindow() { return findView_; }
    ImportView& importDialog() { return importView_; }
    import_window::ImportWindow& importDialogLogic() { return importer_; }
    main_window::MainWindow& mainWindowLogic() { return mainWindow_; }
    catalogue::Store& store() { return store_; }

  private:
    // Declared in the order they are built: the dialogs' logic refers to MainWindow, and MainWindow
    // refers to the dialogs' windows.
    catalogue::Store store_;
    ui::qt::QtPlatform& platform_;
    MainWindowView mainView_;
    main_window::MainWindow mainWindow_;
    main_window::TitleFinder finder_;
    NewListView newListView_;
    new_list::NewListDialog newList_;
    SearchView searchView_;
    search::ArticleSearchDialog articleSearch_;
    ExportView exportView_;
    exporting::ExportDialog exporter_;
    FindView findView_;
    find_window::FindWindow findInAllLists_;
    ImportView importView_;
    import_window::ImportWindow importer_;
};

}  // namespace app
