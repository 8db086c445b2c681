/*
 * Builds the article-number search dialog as a top-level window, following the same pattern as the
 * other dialog views. The widgets sit in one framed grid; the adapters are made after the widgets
 * and tab order exist. controls() fills ArticleSearchDialogControls from them. Search and Cancel
 * get access keys whenever the logic sets their captions.
 */
#include "app/search_view.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialog_window.h"
#include "app/widgets.h"
#include "ui/qt/qt_controls.h"

namespace app {

struct SearchView::Adapters {
    explicit Adapters(SearchView& v)
        : window(v.widget()),
          articleNumberEdit(v.articleNumberEdit),
          hintLabel(v.hintLabel),
          searchButton(v.searchButton, "&Search"),
          cancelButton(v.cancelButton, "&Cancel"),
          foundTitleEdit(v.foundTitleEdit) {}

    DialogWindow window;
    ui::qt::QtTextBox articleNumberEdit;
    ui::qt::QtLabel hintLabel;
    WithAccessKey<ui::qt::QtButton, QPushButton> searchButton;
    WithAccessKey<ui::qt::QtButton, QPushButton> cancelButton;
    ui::qt::QtTextBox foundTitleEdit;
};

SearchView::SearchView(QWidget* owner) : window_(std::make_unique<QWidget>()) {
    QWidget* w = window_.get();
    makeDialogWindow(w, owner);

    frame = new QFrame(w);
    frame->setFrameShape(QFrame::StyledPanel);
    searchButton = new QPushButton(frame);
    cancelButton = new QPushButton(frame);
    // The box has a fixed size with room for four "W" widths, so the grid cannot stretch it to the
    // width of the title field below.
    articleNumberEdit = new ShortLineEdit(4, frame);
    hintLabel = new QLabel(frame);
    foundTitleEdit = new QLineEdit(frame);
    // Read-only, so the found title can be selected and copied but only the window logic changes
    // it.
    foundTitleEdit->setReadOnly(true);
    foundTitleEdit->setMinimumWidth(330);

    // Buttons on the left; the number and its hint beside "Search", the title beside "Cancel".
    auto* grid = new QGridLayout(frame);
    grid->addWidget(searchButton, 0, 0);
    grid->addWidget(articleNumberEdit, 0, 1);
    grid->addWidget(hintLabel, 0, 2);
    grid->addWidget(cancelButton, 1, 0);
    // The title spans columns 1 and 2, which lines it up under both the number and the hint.
    // Column 2 has all the stretch, so any width beyond the number box goes to the hint.
    grid->addWidget(foundTitleEdit, 1, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(frame);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    for (QPushButton* button : {searchButton, cancelButton}) button->setMinimumWidth(90);
    nameField(articleNumberEdit, "Article number", hintLabel);
    // The title field has no label of its own, so it gets only an accessible name and no buddy.
    nameField(foundTitleEdit, "Title found");

    // Tab order: number, Search, Cancel, then the found title.
    QWidget::setTabOrder(articleNumberEdit, searchButton);
    QWidget::setTabOrder(searchButton, cancelButton);
    QWidget::setTabOrder(cancelButton, foundTitleEdit);

    a_ = std::make_unique<Adapters>(*this);
}

SearchView::~SearchView() = default;

search::ArticleSearchDialogControls SearchView::controls() {
    Adapters& a = *a_;
    return {.window = a.window,
            .articleNumberEdit = a.articleNumberEdit,
            .hintLabel = a.hintLabel,
            .searchButton = a.searchButton,
            .cancelButton = a.cancelButton,
            .foundTitleEdit = a.foundTitleEdit};
}

}  // namespace app
