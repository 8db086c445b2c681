/*
 * Builds the whole program in member order, then wires what constructor arguments cannot: the
 * title finder and the find and import views to their logic, and two menu actions to handlers. It
 * also hands the dialogs' windows to MainWindow. start() only shows the main window.
 */
#include "app/program.h"

#include <QAction>

namespace app {

Program::Program(const std::string& folder, ui::qt::QtPlatform& platform)
    : store_(folder),
      platform_(platform),
      mainWindow_(mainView_.controls(), platform_, store_),
      finder_(mainWindow_),
      newListView_(mainView_.widget()),
      newList_(newListView_.controls(), platform_, store_, mainWindow_),
      searchView_(mainView_.widget()),
      articleSearch_(searchView_.controls(), platform_, store_, mainWindow_),
      exportView_(mainView_.widget()),
      exporter_(exportView_.controls(), platform_, store_, mainWindow_),
      findView_(mainView_.widget()),
      findInAllLists_(findView_.controls(), platform_, store_, mainWindow_),
      importView_(mainView_.widget()),
      importer_(importView_.controls(), platform_, store_, mainWindow_) {
    mainView_.connectFinder(finder_);
    findView_.connect(findInAllLists_);
    // This menu command calls the window logic directly instead of pressing a button of the main
    // window.
    QObject::connect(mainView_.findInAllListsAction, &QAction::triggered,
                     [this] { mainWindow_.onFindInAllListsClicked(); });
    importView_.connect(importer_);
    QObject::connect(mainView_.importAction, &QAction::triggered,
                     [this] { importer_.onImportCommand(); });
    // MainWindow is built before any dialog view exists, so the dialogs' windows reach it here, as
    // pointers to adapters that each view owns.
    mainWindow_.setDialogs({.newList = &newListView_.controls().window,
                            .exporter = &exportView_.controls().window,
                            .search = &searchView_.controls().window,
                            .finder = &findView_.controls().window});
}

// The dialogs go before the main window they are kept above (members end in reverse order).
Program::~Program() = default;

void Program::start() {
    mainView_.controls().window.show();
}

}  // namespace app
