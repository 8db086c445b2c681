/*
 * Builds the export dialog in a parentless window_: the constructor creates every widget as a
 * child of it, hides the two working controls, then wraps the widgets in Adapters and lays them
 * out. Adapters reads the widget pointers, so it can only be made once all of them exist. It is
 * declared after window_, so it is destroyed first and its adapters never outlive the widgets. The
 * folder list's model is watched so the chosen folder stays in view while folders load. controls()
 * gathers the adapters into one exporting::ExportDialogControls for the export logic.
 */
#include "app/export_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeView>

#include "app/dialog_window.h"
#include "app/widgets.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_folders.h"

namespace app {

namespace {

// The dialog's picture: a sheet of lines with an arrow leaving it.
QPixmap exportPicture(int size) {
    // The picture is drawn on a grid 32 units wide, scaled to size.
    QPixmap pixmap(size, size);
    // A new QPixmap's pixels are undefined, so it is cleared first and only the drawn shapes show.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // With size 32 a unit is 1 pixel; with size 64 it is 2, and every coordinate below doubles
    // with it.
    const qreal unit = size / 32.0;
    p.setPen(QPen(QColor(60, 80, 120), unit));
    p.setBrush(QColor(250, 250, 255));
    // The sheet runs from x 3 to 21 and from y 2 to 28 units.
    p.drawRect(QRectF(3 * unit, 2 * unit, 18 * unit, 26 * unit));
    for (int line = 0; line < 5; ++line) {
        // Five lines at y 8, 12, 16, 20 and 24 units, inside the sheet's border.
        const qreal y = (8 + 4 * line) * unit;
        p.drawLine(QPointF(6 * unit, y), QPointF(18 * unit, y));
    }
    p.setPen(QPen(QColor(0, 150, 230), 2.5 * unit, Qt::SolidLine, Qt::RoundCap));
    // The shaft starts at x 16, inside the sheet, and crosses its right edge at 21 to the tip at
    // 29.
    p.drawLine(QPointF(16 * unit, 22 * unit), QPointF(29 * unit, 22 * unit));
    // The two head strokes meet the shaft at its tip (29, 22), one from above and one from below.
    p.drawLine(QPointF(24 * unit, 17 * unit), QPointF(29 * unit, 22 * unit));
    p.drawLine(QPointF(24 * unit, 27 * unit), QPointF(29 * unit, 22 * unit));
    return pixmap;
}

}  // namespace

using KeyedButton = WithAccessKey<ui::qt::QtButton, QPushButton>;
using KeyedCheckBox = WithAccessKey<ui::qt::QtCheckBox, QCheckBox>;

// One adapter per widget. Each keyed adapter is also given its text, with an & before one letter.
// noInformationCheck and lastReportFolderEdit get adapters too, although they stay hidden.
struct ExportView::Adapters {
    // The initialiser list follows the order in which the members are declared, which is the order
    // they are built in. Each member reads a pointer field of v, so every field must already hold
    // its widget.
    explicit Adapters(ExportView& v)
        : window(v.widget()),
          outputFolderLabel(v.outputFolderLabel),
          folderList(v.folderList),
          driveList(v.driveList),
          exportButton(v.exportButton, "&Export"),
          cancelButton(v.cancelButton, "&Cancel"),
          articleNumbersCheck(v.articleNumbersCheck, "Include &Article number"),
          htmlCheck(v.htmlCheck, "Save as &HTML"),
          counterCheck(v.counterCheck, "Include co&unter"),
          dateCheck(v.dateCheck, "Include &date"),
          separatorLinesCheck(v.separatorLinesCheck, "Separate &line"),
          lastAddedCheck(v.lastAddedCheck, "Include las&t added on the list"),
          lastAddedAmountLabel(v.lastAddedAmountLabel),
          lastAddedAmountEdit(v.lastAddedAmountEdit),
          lastAddedPlaceLabel(v.lastAddedPlaceLabel),
          lastAddedPlaceBox(v.lastAddedPlaceBox),
          noInformationCheck(v.noInformationCheck),
          lastReportFolderEdit(v.lastReportFolderEdit) {}

    DialogWindow window;
    ui::qt::QtLabel outputFolderLabel;
    ui::qt::QtDirList folderList;
    ui::qt::QtDriveList driveList;
    KeyedButton exportButton;
    KeyedButton cancelButton;
    KeyedCheckBox articleNumbersCheck;
    KeyedCheckBox htmlCheck;
    KeyedCheckBox counterCheck;
    KeyedCheckBox dateCheck;
    KeyedCheckBox separatorLinesCheck;
    KeyedCheckBox lastAddedCheck;
    ui::qt::QtLabel lastAddedAmountLabel;
    ui::qt::QtTextBox lastAddedAmountEdit;
    ui::qt::QtLabel lastAddedPlaceLabel;
    ui::qt::QtComboBox lastAddedPlaceBox;
    ui::qt::QtCheckBox noInformationCheck;
    ui::qt::QtTextBox lastReportFolderEdit;
};

// window_ has no Qt parent and is owned by the unique_ptr. Every widget below is its child, so Qt
// deletes them with it.
ExportView::ExportView(QWidget* owner) : window_(std::make_unique<QWidget>()) {
    QWidget* w = window_.get();
    frame = new QFrame(w);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    outputFolderLabel = new QLabel(w);
    folderList = new QTreeView(w);
    driveList = new QComboBox(w);
    // Mount points can be long: the list asks for a usual width and shows them in full when open.
    driveList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Sixteen characters is the width the closed list asks for.
    driveList->setMinimumContentsLength(16);
    exportButton = new QPushButton(w);
    cancelButton = new QPushButton(w);
    picture = new QLabel(w);
    picture->setPixmap(exportPicture(32));
    articleNumbersCheck = new QCheckBox(w);
    htmlCheck = new QCheckBox(w);
    counterCheck = new QCheckBox(w);
    dateCheck = new QCheckBox(w);
    separatorLinesCheck = new QCheckBox(w);
    lastAddedGroup = new QGroupBox(QStringLiteral("Add last added entries"), w);
    lastAddedCheck = new QCheckBox(lastAddedGroup);
    lastAddedAmountLabel = new QLabel(lastAddedGroup);
    lastAddedAmountEdit = new ShortLineEdit(3, lastAddedGroup);
    lastAddedPlaceLabel = new QLabel(lastAddedGroup);
    // Not editable: the position is picked, never typed.
    lastAddedPlaceBox = new QComboBox(lastAddedGroup);
    noInformationCheck = new QCheckBox(w);
    lastReportFolderEdit = new QLineEdit(w);
    // Working controls of the export run: it sets them, the user has nothing to do with them.
    noInformationCheck->hide();
    lastReportFolderEdit->hide();

    // This must follow the widget creation above, because Adapters copies the widget pointers.
    // layOut() in turn uses the pointer fields.
    a_ = std::make_unique<Adapters>(*this);
    layOut();

    // The folder list reads its folders in the background, and each folder read pushes the rows
    // below it down: keep the chosen folder in sight while its parent folders are still coming.
    QFileSystemModel* folders = a_->folderList.model();
    QTreeView* tree = folderList;
    QObject::connect(folders, &QFileSystemModel::directoryLoaded, tree,
                     [tree, folders](const QString& loaded) {
                         const QModelIndex current = tree->currentIndex();
                         // A prefix test accepts the folder itself or any folder above it. With
                         // /home/a/b chosen, loading /home/a scrolls back to it, and loading /srv
                         // does not.
                         if (current.isValid() && folders->filePath(current).startsWith(loaded)) {
                             // tree is the connection's context object, so the connection ends
                             // when the tree is destroyed.
                             tree->scrollTo(current);
                         }
                     });

    makeDialogWindow(w, owner);
    nameField(folderList, "Output folder", outputFolderLabel);
    nameField(driveList, "Drive");
    nameField(lastAddedAmountEdit, "Amount of last added", lastAddedAmountLabel);
    nameField(lastAddedPlaceBox, "Place of last added", lastAddedPlaceLabel);

    // Date comes before counter because the options grid puts html and date in row 0 and counter
    // and separator in row 1, so Tab moves across each row. The hidden controls are left out.
    QWidget* order[] = {folderList,     driveList,           exportButton,
                        cancelButton,   articleNumbersCheck, htmlCheck,
                        dateCheck,      counterCheck,        separatorLinesCheck,
                        lastAddedCheck, lastAddedAmountEdit, lastAddedPlaceBox};
    // The loop chains each pair: i = 1 links folderList to driveList, i = 2 links driveList to
    // exportButton, and so on to lastAddedPlaceBox.
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

ExportView::~ExportView() = default;

void ExportView::layOut() {
    // Left: the folder list under its caption, the drive list at the bottom; it takes the room
    // the dialog gains. Right: the buttons beside the picture, the report options in two
    // columns, the last-added frame.
    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addWidget(cancelButton);
    top->addLayout(buttons);
    // The stretch pushes the picture to the right edge of the top row.
    top->addStretch();
    top->addWidget(picture, 0, Qt::AlignTop);
    right->addLayout(top);
    right->addWidget(articleNumbersCheck);
    auto* options = new QGridLayout;
    options->addWidget(htmlCheck, 0, 0);
    options->addWidget(dateCheck, 0, 1);
    options->addWidget(counterCheck, 1, 0);
    options->addWidget(separatorLinesCheck, 1, 1);
    right->addLayout(options);
    auto* lastAdded = new QGridLayout(lastAddedGroup);
    // The check spans all three columns, above the amount and place rows.
    lastAdded->addWidget(lastAddedCheck, 0, 0, 1, 3);
    lastAdded->addWidget(lastAddedAmountLabel, 1, 0);
    lastAdded->addWidget(lastAddedAmountEdit, 1, 1);
    lastAdded->addWidget(lastAddedPlaceLabel, 2, 0);
    // Only column 2 stretches, so widening the group widens the place box (columns 1 and 2) and
    // leaves the amount edit at its own width.
    lastAdded->addWidget(lastAddedPlaceBox, 2, 1, 1, 2);
    lastAdded->setColumnStretch(2, 1);
    right->addWidget(lastAddedGroup);
    right->addStretch();
    // Both buttons get the same minimum width, so they line up in their column.
    for (QPushButton* button : {exportButton, cancelButton}) button->setMinimumWidth(120);

    auto* left = new QVBoxLayout;
    left->addWidget(outputFolderLabel);
    // Stretch 1 gives the folder list all the height the left column gains. The caption and the
    // drive list keep their own height.
    left->addWidget(folderList, 1);
    left->addWidget(driveList);
    auto* columns = new QHBoxLayout(frame);
    columns->setContentsMargins(10, 8, 10, 10);
    columns->setSpacing(16);
    // The left column has stretch 1 and the right column 0, so all added width goes to the folder
    // list.
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* outer = new QVBoxLayout(window_.get());
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(frame);
    folderList->setMinimumSize(230, 200);
    // expandedTo takes the larger value for each side. A size hint of 600×300 gives 600×318.
    window_->resize(QSize(540, 318).expandedTo(window_->sizeHint()));
}

// Each field of the result is filled from the matching member of the one Adapters object that this
// view owns.
exporting::ExportDialogControls ExportView::controls() {
    Adapters& a = *a_;
    return {.window = a.window,
            .outputFolderLabel = a.outputFolderLabel,
            .folderList = a.folderList,
            .driveList = a.driveList,
            .exportButton = a.exportButton,
            .cancelButton = a.cancelButton,
            .articleNumbersCheck = a.articleNumbersCheck,
            .htmlCheck = a.htmlCheck,
            .counterCheck = a.counterCheck,
            .dateCheck = a.dateCheck,
            .separatorLinesCheck = a.separatorLinesCheck,
            .lastAddedCheck = a.lastAddedCheck,
            .lastAddedAmountLabel = a.lastAddedAmountLabel,
            .lastAddedAmountEdit = a.lastAddedAmountEdit,
            .lastAddedPlaceLabel = a.lastAddedPlaceLabel,
            .lastAddedPlaceBox = a.lastAddedPlaceBox,
            .noInformationCheck = a.noInformationCheck,
            .lastReportFolderEdit = a.lastReportFolderEdit};
}

}  // namespace app
