#pragma once

#include <QWidget>
#include <memory>

#include "main_window/main_window.h"
#include "main_window/title_finder.h"
#include "ui/qt/qt_controls.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QMenuBar;
class QPushButton;

namespace app {

// The main window's widgets, laid out, with their control adapters.
class MainWindowView {
  public:
    MainWindowView();
    ~MainWindowView();

    main_window::MainWindowControls controls();
    // Wires the "Find title" box: typing finds, Enter and F3 go to the next match, Shift+F3 to
    // the previous one (F3 anywhere in the window).
    void connectFinder(main_window::TitleFinder& finder);
    QWidget* widget() const { return window_.get(); }

    QListView* listNames;
    QListView* titleList;
    QLineEdit* titleEdit;
    QLineEdit* articleNumberEdit;
    QComboBox* typeBox;
    QComboBox* discsBox;
    QComboBox* informationBox;
    QLabel* listsLabel;
    QLabel* titleCountLabel;
    QLabel* articleNumberLabel;
    QLabel* columnHeaderLabel;
    QPushButton* createListButton;
    QPushButton* deleteListButton;
    QPushButton* articleSearchButton;
    QPushButton* deleteEntryButton;
    QPushButton* exportButton;
    QPushButton* exitButton;
    QPushButton* addButton;
    QPushButton* changeButton;
    QPushButton* resetButton;
    QLabel* findLabel;
    QLineEdit* findEdit;
    QMenuBar* menuBar;
    QAction* createListAction;
    QAction* importAction;
    QAction* exportAction;
    QAction* exitAction;
    QAction* undoAction;
    QAction* redoAction;
    QAction* findTitleAction;
    QAction* findInAllListsAction;
    QAction* articleSearchAction;
    QAction* aboutAction;

  private:
    void layOut();
    // File, Edit, Find and Help. The commands of File and Find press the window's own buttons
    // (or go to the "Find title" box); Undo, Redo and About have handlers of their own.
    void buildMenuBar();
    QHBoxLayout* fieldRow();

    std::unique_ptr<QWidget> window_;
    struct Adapters;
    std::unique_ptr<Adapters> a_;
};

}  // namespace app
