#pragma once

#include <memory>

#include "find_window/find_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace app {

// The "Find in all lists" window's widgets, laid out, with their control adapters. It is a
// top-level window kept above `owner` (the main window), which stays usable beside it.
class FindView {
  public:
    explicit FindView(QWidget* owner = nullptr);
    ~FindView();

    find_window::FindWindowControls controls();
    // Wires what the window logic hears of besides its controls' own events: typing in the
    // search box, a choice of scope or field, the exact check.
    void connect(find_window::FindWindow& window);
    QWidget* widget() const { return window_.get(); }

    QLabel* searchLabel;
    QLineEdit* searchEdit;
    QLabel* scopeLabel;
    QComboBox* scopeBox;
    QLabel* fieldLabel;
    QComboBox* fieldBox;
    QCheckBox* exactCheck;
    QTableView* resultTable;
    QLabel* amountLabel;
    QLabel* problemLabel;
    QPushButton* saveButton;
    QPushButton* closeButton;

  private:
    std::unique_ptr<QWidget> window_;
    struct Adapters;
    std::unique_ptr<Adapters> a_;
};

}  // namespace app
