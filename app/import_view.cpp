/*
 * Builds the CSV import dialog in a parentless window_: a form of choices (target list, delimiter,
 * encoding and one column-or-template box per field), then a preview table, a problem label and
 * the buttons. The constructor creates the widgets, lays them out, then makes Adapters from their
 * pointers and names the fields. connect() reports each user change of a choice to
 * ImportWindow::onChoiceChanged, and controls() gathers the adapters for import_window.
 */
#include "app/import_view.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include "app/dialog_window.h"
#include "app/widgets.h"

namespace app {

using KeyedButton = WithAccessKey<ui::qt::QtButton, QPushButton>;

struct ImportView::Adapters {
    explicit Adapters(ImportView& v)
        : window(v.widget()),
          fileLabel(v.fileLabel),
          targetBox(v.targetBox),
          delimiterBox(v.delimiterBox),
          encodingBox(v.encodingBox),
          titleBox(v.titleBox),
          typeBox(v.typeBox),
          discsBox(v.discsBox),
          informationBox(v.informationBox),
          previewTable(v.previewTable),
          amountLabel(v.amountLabel),
          problemLabel(v.problemLabel),
          importButton(v.importButton, "&Import"),
          saveRefusedButton(v.saveRefusedButton, "&Save refused rows..."),
          cancelButton(v.cancelButton, "Cancel") {}

    DialogWindow window;
    ui::qt::QtLabel fileLabel;
    ui::qt::QtComboBox targetBox;
    ui::qt::QtComboBox delimiterBox;
    ui::qt::QtComboBox encodingBox;
    ui::qt::QtComboBox titleBox;
    ui::qt::QtComboBox typeBox;
    ui::qt::QtComboBox discsBox;
    ui::qt::QtComboBox informationBox;
    ui::qt::QtTable previewTable;
    ui::qt::QtLabel amountLabel;
    ui::qt::QtLabel problemLabel;
    KeyedButton importButton;
    KeyedButton saveRefusedButton;
    KeyedButton cancelButton;
};

ImportView::ImportView(QWidget* owner) : window_(std::make_unique<QWidget>()) {
    QWidget* w = window_.get();
    makeDialogWindow(w, owner);
    w->setWindowFlag(Qt::WindowMaximizeButtonHint);

    // Editable boxes take typed text. NoInsert keeps that text from being added to the box's
    // items. Delimiter and encoding are made non-editable, so they can only be picked.
    const auto box = [w](bool editable) {
        auto* combo = new QComboBox(w);
        combo->setEditable(editable);
        if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    };
    fileLabel = new QLabel(w);
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    targetBox = box(true);
    delimiterBox = box(false);
    encodingBox = box(false);
    titleBox = box(true);
    typeBox = box(true);
    discsBox = box(true);
    informationBox = box(true);
    previewTable = new QTableView(w);
    amountLabel = new QLabel(w);
    problemLabel = new QLabel(w);
    problemLabel->setWordWrap(true);
    // Selectable, so the text of a problem can be copied.
    problemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    importButton = new QPushButton(w);
    importButton->setDefault(true);
    saveRefusedButton = new QPushButton(w);
    cancelButton = new QPushButton(w);

    auto* form = new QFormLayout;
    // Each call adds a caption and its field as one form row and names the field after that
    // caption.
    const auto row = [&](const char* caption, QWidget* field, const char* name) {
        auto* label = new QLabel(QString::fromLatin1(caption), w);
        form->addRow(label, field);
        nameField(field, name, label);
    };
    // The file row is a plain caption with no access key, and the file label is not given a name.
    form->addRow(new QLabel(QStringLiteral("File:"), w), fileLabel);
    row("&List:", targetBox, "List to import into");
    // Delimiter and encoding share one form row. That row holds a layout, not a single field, so
    // its two boxes are named on their own below instead of through row().
    auto* reading = new QHBoxLayout;
    reading->addWidget(delimiterBox);
    auto* encodingLabel = new QLabel(QStringLiteral("&Encoding:"), w);
    reading->addWidget(encodingLabel);
    reading->addWidget(encodingBox);
    // The stretch keeps both boxes at their natural width, at the left.
    reading->addStretch(1);
    auto* delimiterLabel = new QLabel(QStringLiteral("&Delimiter:"), w);
    form->addRow(delimiterLabel, reading);
    nameField(delimiterBox, "Delimiter", delimiterLabel);
    nameField(encodingBox, "Encoding", encodingLabel);
    row("&Title:", titleBox, "Column or template for the titles");
    row("T&ype:", typeBox, "Column or template for the types");
    row("Dis&cs:", discsBox, "Column or template for the discs");
    row("I&nformation:", informationBox, "Column or template for the information");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(amountLabel, 1);
    bottom->addWidget(saveRefusedButton);
    bottom->addWidget(importButton);
    bottom->addWidget(cancelButton);
    auto* outer = new QVBoxLayout(w);
    outer->addLayout(form);
    // Stretch 1 gives the preview table all the height the dialog gains.
    outer->addWidget(previewTable, 1);
    outer->addWidget(problemLabel);
    outer->addLayout(bottom);

    // Made after every widget exists, because Adapters copies their pointers.
    a_ = std::make_unique<Adapters>(*this);
    nameField(previewTable, "Rows and what becomes of them");
    nameField(amountLabel, "Amounts");
    nameField(problemLabel, "Problem");
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    // Escape unloads through the window adapter, the same object that controls() hands to the
    // dialog logic.
    QObject::connect(escape, &QShortcut::activated, [this] { a_->window.unload(); });
    w->resize(820, 560);
}

ImportView::~ImportView() = default;

// window is captured by reference, so it must outlive these widgets while they can emit signals.
void ImportView::connect(import_window::ImportWindow& window) {
    // The user's typing and picking only: the presets set by code are planned once, together.
    const auto changed = [&window] { window.onChoiceChanged(); };
    // Only editable boxes are listed: lineEdit() returns null for a non-editable QComboBox, such
    // as delimiterBox and encodingBox.
    for (QComboBox* box : {targetBox, titleBox, typeBox, discsBox, informationBox}) {
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, changed);
    }
    for (QComboBox* box :
         {targetBox, delimiterBox, encodingBox, titleBox, typeBox, discsBox, informationBox}) {
        // All seven boxes report a pick. An editable box can report both typing and a pick, and
        // each of them calls onChoiceChanged once.
        QObject::connect(box, &QComboBox::activated, changed);
    }
}

import_window::ImportWindowControls ImportView::controls() {
    Adapters& a = *a_;
    return {.window = a.window,
            .fileLabel = a.fileLabel,
            .targetBox = a.targetBox,
            .delimiterBox = a.delimiterBox,
            .encodingBox = a.encodingBox,
            .titleBox = a.titleBox,
            .typeBox = a.typeBox,
            .discsBox = a.discsBox,
            .informationBox = a.informationBox,
            .previewTable = a.previewTable,
            .amountLabel = a.amountLabel,
            .problemLabel = a.problemLabel,
            .importButton = a.importButton,
            .saveRefusedButton = a.saveRefusedButton,
            .cancelButton = a.cancelButton};
}

}  // namespace app
