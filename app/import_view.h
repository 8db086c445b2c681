#pragma once

#include <memory>

#include "import_window/import_window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace app {

// The "Import CSV" dialog's widgets, laid out, with their control adapters. It is a top-level
// window kept above `owner` (the main window), which takes no input while it is open.
class ImportView {
  public:
    explicit ImportView(QWidget* owner = nullptr);
    ~ImportView();

    import_window::ImportWindowControls controls();
    // Wires what the dialog logic hears of besides its buttons: every change of a choice.
    void connect(import_window::ImportWindow& window);
    QWidget* widget() const { return window_.get(); }

    QLabel* fileLabel;
    QComboBox* targetBox;
    QComboBox* delimiterBox;
    QComboBox* encodingBox;
    QComboBox* titleBox;
    QComboBox* typeBox;
    QComboBox* discsBox;
    QComboBox* informationBox;
    QTableView* previewTable;
    QLabel* amountLabel;
    QLabel* problemLabel;
    QPushButton* importButton;
    QPushButton* saveRefusedButton;
    QPushButton* cancelButton;

  private:
    std::unique_ptr<QWidget> window_;
    struct Adapters;
    std::unique_ptr<Adapters> a_;
};

}  // namespace app
