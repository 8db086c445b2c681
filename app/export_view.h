#pragma once

#include <memory>

#include "export/export_dialog.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace app {

// The export dialog's widgets, laid out, with their control adapters. The dialog is a top-level
// window without a parent, kept above `owner`, so disabling the main window leaves it usable.
// The working controls noInformationCheck and lastReportFolderEdit exist but are hidden: the user
// never sets them.
class ExportView {
  public:
    explicit ExportView(QWidget* owner = nullptr);
    ~ExportView();

    exporting::ExportDialogControls controls();
    QWidget* widget() const { return window_.get(); }

    QFrame* frame;
    QLabel* outputFolderLabel;
    QTreeView* folderList;
    QComboBox* driveList;
    QPushButton* exportButton;
    QPushButton* cancelButton;
    QLabel* picture;
    QCheckBox* articleNumbersCheck;
    QCheckBox* htmlCheck;
    QCheckBox* counterCheck;
    QCheckBox* dateCheck;
    QCheckBox* separatorLinesCheck;
    QGroupBox* lastAddedGroup;
    QCheckBox* lastAddedCheck;
    QLabel* lastAddedAmountLabel;
    QLineEdit* lastAddedAmountEdit;
    QLabel* lastAddedPlaceLabel;
    QComboBox* lastAddedPlaceBox;
    QCheckBox* noInformationCheck;
    QLineEdit* lastReportFolderEdit;

  private:
    void layOut();

    std::unique_ptr<QWidget> window_;
    struct Adapters;
    std::unique_ptr<Adapters> a_;
};

}  // namespace app
