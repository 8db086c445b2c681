#pragma once

#include <memory>

#include "new_list/new_list_dialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace app {

// The new-list dialog's widgets, laid out, with their control adapters. The dialog is a
// top-level window kept above `owner` (the main window).
class NewListView {
  public:
    explicit NewListView(QWidget* owner);
    ~NewListView();

    new_list::NewListDialogControls controls();
    QWidget* widget() const { return window_.get(); }

    QFrame* frame;
    QLabel* picture;
    QLabel* promptLabel;
    QLineEdit* nameEdit;
    QCheckBox* informationColumnCheck;
    QPushButton* createButton;
    QPushButton* cancelButton;

  private:
    std::unique_ptr<QWidget> window_;
    struct Adapters;
    std::unique_ptr<Adapters> a_;
};

}  // namespace app
