/*
 * Builds the find window in a parentless window_: a search row above a result table, a problem
 * label and a bottom row with the count and the buttons. The constructor lays out the widgets,
 * then makes Adapters from their pointers, names the fields and adds the keyboard paths: Down from
 * the search box into the table, and Escape to unload. connect() sends the user's query changes to
 * FindWindow::onQueryChanged, and controls() gathers the adapters for find_window.
 */
#include "app/find_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include "app/dialog_window.h"
#include "app/widgets.h"

namespace app {

namespace {

// Down in the search box goes on to the table, to its current row or else its first.
class DownToTable : public QObject {
  public:
    DownToTable(QTableView* table, QObject* parent) : QObject(parent), table_(table) {}

  protected:
    // Returning true consumes the Down key, so the search box never handles it. Every other event
    // passes on unchanged (false).
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Down) {
            return false;
        }
        table_->setFocus(Qt::TabFocusReason);
        // The first row is picked only when no row is current and the model has rows. On an empty
        // result the table just takes the focus.
        if (!table_->currentIndex().isValid() && table_->model()->rowCount() > 0) {
            table_->setCurrentIndex(table_->model()->index(0, 0));
        }
        return true;
    }

  private:
    QTableView* table_;
};

}  // namespace

using KeyedButton = WithAccessKey<ui::qt::QtButton, QPushButton>;

struct FindView::Adapters {
    explicit Adapters(FindView& v)
        : window(v.widget()),
          searchEdit(v.searchEdit),
          scopeBox(v.scopeBox),
          fieldBox(v.fieldBox),
          exactCheck(v.exactCheck, "&Match exactly"),
          resultTable(v.resultTable),
          amountLabel(v.amountLabel),
          problemLabel(v.problemLabel),
          saveButton(v.saveButton, "&Save as CSV..."),
          closeButton(v.closeButton, "&Close") {}

    DialogWindow window;
    ui::qt::QtTextBox searchEdit;
    ui::qt::QtComboBox scopeBox;
    ui::qt::QtComboBox fieldBox;
    WithAccessKey<ui::qt::QtCheckBox, QCheckBox> exactCheck;
    ui::qt::QtTable resultTable;
    ui::qt::QtLabel amountLabel;
    ui::qt::QtLabel problemLabel;
    KeyedButton saveButton;
    KeyedButton closeButton;
};

FindView::FindView(QWidget* owner) : window_(std::make_unique<QWidget>()) {
    QWidget* w = window_.get();
    makeDialogWindow(w, owner);
    // Unlike the dialogs it can be made larger, for long results.
    w->setWindowFlag(Qt::WindowMaximizeButtonHint);

    searchLabel = new QLabel(QStringLiteral("&Find:"), w);
    searchEdit = new QLineEdit(w);
    searchEdit->setClearButtonEnabled(true);
    scopeLabel = new QLabel(QStringLiteral("&Lists:"), w);
    scopeBox = new QComboBox(w);
    fieldLabel = new QLabel(QStringLiteral("Fi&eld:"), w);
    fieldBox = new QComboBox(w);
    exactCheck = new QCheckBox(w);
    resultTable = new QTableView(w);
    amountLabel = new QLabel(w);
    problemLabel = new QLabel(w);
    // Selectable, so the names of files that were not read can be copied.
    problemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    saveButton = new QPushButton(w);
    closeButton = new QPushButton(w);

    auto* top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(searchEdit, 1);
    top->addWidget(scopeLabel);
    top->addWidget(scopeBox);
    top->addWidget(fieldLabel);
    top->addWidget(fieldBox);
    top->addWidget(exactCheck);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(amountLabel, 1);
    bottom->addWidget(saveButton);
    bottom->addWidget(closeButton);
    auto* outer = new QVBoxLayout(w);
    outer->addLayout(top);
    // Stretch 1 gives the result table all the height the window gains.
    outer->addWidget(resultTable, 1);
    outer->addWidget(problemLabel);
    outer->addLayout(bottom);

    a_ = std::make_unique<Adapters>(*this);
    nameField(searchEdit, "Find", searchLabel);
    nameField(scopeBox, "Lists to search", scopeLabel);
    nameField(fieldBox, "Field to search", fieldLabel);
    nameField(exactCheck, "Match exactly");
    nameField(resultTable, "Titles found");
    nameField(amountLabel, "Amount found");
    nameField(problemLabel, "Files not read");
    nameField(saveButton, "Save as CSV");
    nameField(closeButton, "Close");
    // The filter is a child of w, so it is deleted with the window.
    searchEdit->installEventFilter(new DownToTable(resultTable, w));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    // Escape goes through the window adapter's unload(), the same object that controls() hands to
    // the window logic.
    QObject::connect(escape, &QShortcut::activated, [this] { a_->window.unload(); });
    QWidget* order[] = {searchEdit,  scopeBox,   fieldBox,   exactCheck,
                        resultTable, saveButton, closeButton};
    // Labels take no focus and are left out. The chain runs across the top row, then the table,
    // then the buttons.
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    w->resize(860, 480);
}

FindView::~FindView() = default;

// window is captured by reference, so it must outlive these widgets while they can emit signals.
// textEdited, activated and clicked come from the user's own actions. setText, setCurrentIndex and
// setChecked do not emit them, so values set by code never call onQueryChanged.
void FindView::connect(find_window::FindWindow& window) {
    const auto changed = [&window] { window.onQueryChanged(); };
    QObject::connect(searchEdit, &QLineEdit::textEdited, changed);
    QObject::connect(scopeBox, &QComboBox::activated, changed);
    QObject::connect(fieldBox, &QComboBox::activated, changed);
    QObject::connect(exactCheck, &QCheckBox::clicked, changed);
}

find_window::FindWindowControls FindView::controls() {
    Adapters& a = *a_;
    return {.window = a.window,
            .searchEdit = a.searchEdit,
            .scopeBox = a.scopeBox,
            .fieldBox = a.fieldBox,
            .exactCheck = a.exactCheck,
            .resultTable = a.resultTable,
            .amountLabel = a.amountLabel,
            .problemLabel = a.problemLabel,
            .saveButton = a.saveButton,
            .closeButton = a.closeButton};
}

}  // namespace app
