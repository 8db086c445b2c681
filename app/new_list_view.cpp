/*
 * Builds the new-list dialog as a top-level window. The constructor makes every widget inside one
 * framed panel, lays them out, sets the tab order, and only then builds the Adapters that wrap
 * each widget for the window logic. controls() fills NewListDialogControls from those adapters,
 * which a_ owns for as long as the view lives. The check box and both buttons get an access key
 * each time the logic sets their caption.
 */
#include "app/new_list_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialog_window.h"
#include "app/widgets.h"
#include "ui/qt/qt_controls.h"

namespace app {

// Each adapter takes its widget pointer from the view. The marked caption picks the access key:
// "C&reate" underlines the r of whatever caption starts with "Create".
struct NewListView::Adapters {
    explicit Adapters(NewListView& v)
        : window(v.widget()),
          promptLabel(v.promptLabel),
          nameEdit(v.nameEdit),
          informationColumnCheck(v.informationColumnCheck, "Include &information column"),
          createButton(v.createButton, "C&reate"),
          cancelButton(v.cancelButton, "&Cancel") {}

    DialogWindow window;
    ui::qt::QtLabel promptLabel;
    ui::qt::QtTextBox nameEdit;
    WithAccessKey<ui::qt::QtCheckBox, QCheckBox> informationColumnCheck;
    WithAccessKey<ui::qt::QtButton, QPushButton> createButton;
    WithAccessKey<ui::qt::QtButton, QPushButton> cancelButton;
};

NewListView::NewListView(QWidget* owner) : window_(std::make_unique<QWidget>()) {
    QWidget* w = window_.get();
    makeDialogWindow(w, owner);

    frame = new QFrame(w);
    frame->setFrameShape(QFrame::StyledPanel);
    promptLabel = new QLabel(frame);
    promptLabel->setAlignment(Qt::AlignCenter);
    nameEdit = new QLineEdit(frame);
    // The window has a fixed size, so this minimum is what keeps the name box wide enough for a
    // long list name.
    nameEdit->setMinimumWidth(300);
    informationColumnCheck = new QCheckBox(frame);
    picture = discPicture(frame);
    createButton = new QPushButton(frame);
    cancelButton = new QPushButton(frame);

    // The prompt over the name box, the option beside the picture, then "Create" and "Cancel"
    // centred. The dialog keeps the size its contents need.
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(promptLabel);
    inner->addWidget(nameEdit);
    auto* option = new QHBoxLayout;
    option->addWidget(informationColumnCheck);
    option->addStretch();
    option->addWidget(picture);
    inner->addLayout(option);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(createButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(frame);
    // SetFixedSize sizes the window to the layout's size hint and keeps it there, so the user
    // cannot resize the dialog.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    for (QPushButton* button : {createButton, cancelButton}) button->setMinimumWidth(120);
    // This names the box for screen readers and makes the prompt its buddy. An access key in the
    // prompt text then focuses the name box.
    nameField(nameEdit, "Name of the new list", promptLabel);

    // Tab goes from the name box straight to Create and then Cancel. The check box comes last,
    // even though it sits above the buttons in the layout.
    QWidget::setTabOrder(nameEdit, createButton);
    QWidget::setTabOrder(createButton, cancelButton);
    QWidget::setTabOrder(cancelButton, informationColumnCheck);

    // The adapters must come last because their constructor reads the widget pointers. Built any
    // earlier, they would copy pointers that are not yet set.
    a_ = std::make_unique<Adapters>(*this);
}

NewListView::~NewListView() = default;

new_list::NewListDialogControls NewListView::controls() {
    Adapters& a = *a_;
    return {.window = a.window,
            .promptLabel = a.promptLabel,
            .nameEdit = a.nameEdit,
            .informationColumnCheck = a.informationColumnCheck,
            .createButton = a.createButton,
            .cancelButton = a.cancelButton};
}

}  // namespace app
