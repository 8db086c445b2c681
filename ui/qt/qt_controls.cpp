/*
 * Wraps Qt widgets in the ui control classes and keeps typed text storable as Latin-1. toQt and
 * fromQt convert between Latin-1 bytes and QString at every boundary. StorableTextValidator and
 * QtComboBox's key filter both refuse characters beyond 0xFF through refuseInput, which calls the
 * hook set by setRefusalHook or beeps when none is set. QtWindow tracks its loaded state with an
 * event filter so onLoad and onUnload pair up whether the window is closed by code or by the user,
 * and the shared `ending` flag set by setEnding makes windows stop showing and stop running unload
 * handlers.
 */
#include "ui/qt/qt_controls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace ui::qt {

namespace {

// Shared by every QtWindow: while true, show() stops after onLoad and close events pass without
// onUnload.
bool ending = false;

std::function<void()>& refusalHook() {
    static std::function<void()> hook;
    return hook;
}

void refuseInput() {
    if (refusalHook()) {
        refusalHook()();
    } else {
        QApplication::beep();
    }
}

// Counts C0 controls, DEL and the C1 range 0x80–0x9F.
qsizetype controlCharacters(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7F && u <= 0x9F);
    });
}

}  // namespace

QString toQt(const std::string& latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

std::string fromQt(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void setRefusalHook(std::function<void()> hook) {
    refusalHook() = std::move(hook);
}

// Refuses any character above 0xFF, and any edit that raises the control-character count above
// that of the last accepted text, unless the whole input is an exact, case-sensitive item of the
// parent combo box. For example, pasting a tab into text that had none is refused, while text that
// already held one may be edited freely.
QValidator::State StorableTextValidator::validate(QString& input, int& /*pos*/) const {
    const bool beyondLatin1 =
        std::any_of(input.begin(), input.end(), [](QChar c) { return c.unicode() > 0xFF; });
    // An item of the combo box it checks is the program's own text, as an item the user picks.
    const auto* combo = qobject_cast<const QComboBox*>(parent());
    const bool item =
        combo != nullptr && combo->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    if (beyondLatin1 || (!item && controlCharacters(input) > controlCharacters(last_))) {
        refuseInput();
        return Invalid;
    }
    // Only accepted text becomes the comparison point for the next edit.
    last_ = input;
    return Acceptable;
}

QtWindow::QtWindow(QWidget* widget) : widget_(widget) {
    widget_->installEventFilter(this);
}

void QtWindow::setEnding(bool value) {
    ending = value;
}

void QtWindow::show() {
    // loaded_ is set before onLoad runs, so an unload() called from inside the handler sees a
    // loaded window, runs onUnload and clears loaded_ again, which the check below then catches.
    if (!loaded_) {
        loaded_ = true;
        if (onLoad) onLoad();
        if (!loaded_ || ending) return;  // the load handler closed it or ended the program
        widget_->show();
        return;
    }
    bringToFront();
}

void QtWindow::unload() {
    if (!loaded_) return;
    // A window unloaded before it was ever shown, such as from its own onLoad, is hidden.
    if (widget_->isHidden()) {
        // A hidden window gets no close event from close(), yet its unload still runs.
        loaded_ = false;
        if (onUnload) onUnload();
        return;
    }
    // Lets eventFilter pass this close even while the window is disabled.
    closingByCode_ = true;
    widget_->close();
    closingByCode_ = false;
}

void QtWindow::setEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

bool QtWindow::isEnabled() const {
    return widget_->isEnabled();
}

void QtWindow::bringToFront() {
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
}

void QtWindow::setCaption(const std::string& caption) {
    widget_->setWindowTitle(toQt(caption));
}

// Returning false lets the close go on; loaded_ is cleared before onUnload so a second close or
// unload from the handler does nothing more.
bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_ || event->type() != QEvent::Close) return false;
    // While the program is ending, windows close without their unload handlers.
    if (ending) return false;
    if (!widget_->isEnabled() && !closingByCode_) {
        event->ignore();  // a window waiting for its dialog cannot be closed
        return true;
    }
    if (loaded_) {
        loaded_ = false;
        if (onUnload) onUnload();
    }
    return false;
}

QtButton::QtButton(QPushButton* button) : button_(button) {
    // Neither flag is left on, so Enter in a dialog does not click this button.
    button_->setAutoDefault(false);
    button_->setDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] {
        if (onClick) onClick();
    });
}

void QtButton::setCaption(const std::string& caption) {
    button_->setText(toQt(caption));
}

void QtButton::setEnabled(bool enabled) {
    button_->setEnabled(enabled);
}

QtMenuCommand::QtMenuCommand(QAction* action) : action_(action) {
    QObject::connect(action_, &QAction::triggered, [this] {
        if (onClick) onClick();
    });
}

void QtMenuCommand::setCaption(const std::string& caption) {
    action_->setText(toQt(caption));
}

void QtMenuCommand::setEnabled(bool enabled) {
    action_->setEnabled(enabled);
}

QtLabel::QtLabel(QLabel* label) : label_(label) {
    label_->setTextFormat(Qt::PlainText);
}

void QtLabel::setCaption(const std::string& caption) {
    label_->setText(toQt(caption));
}

std::string QtLabel::caption() const {
    return fromQt(label_->text());
}

// Twelve rows show in the drop-down before it scrolls; NoInsert keeps Enter from adding the typed
// text as an item.
QtComboBox::QtComboBox(QComboBox* combo) : combo_(combo) {
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMaxVisibleItems(12);
    if (combo_->isEditable()) {
        combo_->setCompleter(nullptr);  // typing shows exactly what was typed
        validator_ = new StorableTextValidator(combo_);
        combo_->setValidator(validator_);
    }
    // Keys are filtered on the combo box itself: its line edit forwards key presses to it.
    combo_->installEventFilter(this);
}

void QtComboBox::addItem(const std::string& text) {
    combo_->addItem(toQt(text));
}

void QtComboBox::setItems(std::vector<std::string> items) {
    // clear() also empties the edit text, so the typed text is saved here and put back after the
    // new items are in.
    const QString keep = combo_->currentText();
    QStringList texts;
    for (const auto& item : items) texts.append(toQt(item));
    combo_->clear();
    combo_->addItems(texts);
    if (combo_->isEditable()) {
        if (validator_ != nullptr) validator_->setBaseline(keep);
        combo_->setEditText(keep);
    }
}

int QtComboBox::itemCount() const {
    return combo_->count();
}

std::string QtComboBox::itemText(int index) const {
    return fromQt(combo_->itemText(index));
}

std::string QtComboBox::text() const {
    return fromQt(combo_->currentText());
}

bool QtComboBox::setText(const std::string& text) {
    if (combo_->isEditable()) {
        // No item is current afterwards, so Down in the box starts again at the first item
        // rather than after the one last picked.
        combo_->setCurrentIndex(-1);
        if (validator_ != nullptr) validator_->setBaseline(toQt(text));
        combo_->setEditText(toQt(text));
        return true;
    }
    // A pick-only box accepts only an exact, case-sensitive match of an item.
    const int index = combo_->findText(toQt(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return false;
    combo_->setCurrentIndex(index);
    return true;
}

std::size_t QtComboBox::selectedLength() const {
    const QLineEdit* edit = combo_->lineEdit();
    return edit == nullptr ? 0 : static_cast<std::size_t>(edit->selectedText().size());
}

void QtComboBox::setEnabled(bool enabled) {
    combo_->setEnabled(enabled);
}

bool QtComboBox::isEnabled() const {
    return combo_->isEnabled();
}

// Only editable boxes filter keys. Backspace becomes 8 and a printable character its code; the
// handler then sees it. Returning true, when the handler set key to 0, drops the key press; any
// nonzero value lets the original key through unchanged.
bool QtComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != combo_ || event->type() != QEvent::KeyPress || !combo_->isEditable()) {
        return false;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = 0;
    if (keyEvent->key() == Qt::Key_Backspace) {
        key = 8;
    } else if (!keyEvent->text().isEmpty() && keyEvent->text().at(0).isPrint()) {
        const char16_t code = keyEvent->text().at(0).unicode();
        if (code > 0xFF) {
            refuseInput();  // not a Latin-1 character: never typed
            return true;
        }
        key = code;
    } else {
        return false;  // navigation and editing keys are not characters
    }
    if (onKeyPress) onKeyPress(key);
    return key == 0;
}

QtTextBox::QtTextBox(QLineEdit* edit) : edit_(edit), validator_(new StorableTextValidator(edit)) {
    edit_->setValidator(validator_);
}

std::string QtTextBox::text() const {
    return fromQt(edit_->text());
}

// The length limit is raised to the text's length when needed: with a limit of 10, a 14-character
// text sets a maximum of 14. A limit of 0 uses 32767, QLineEdit's own default maximum.
void QtTextBox::setText(const std::string& text) {
    // Text set by the program is kept whole even beyond the typing limit.
    edit_->setMaxLength(
        std::max<int>({limit_ > 0 ? limit_ : 32767, static_cast<int>(text.size())}));
    validator_->setBaseline(toQt(text));
    edit_->setText(toQt(text));
}

void QtTextBox::setMaxLength(int length) {
    limit_ = length;
    applyLimit();
}

// QLineEdit truncates its text when the maximum drops below its length, so the maximum never goes
// below the current length: lowering the limit to 5 over an 8-character text sets 8, and only
// typing beyond it is refused.
void QtTextBox::applyLimit() {
    const int current = static_cast<int>(edit_->text().size());
    edit_->setMaxLength(std::max(limit_ > 0 ? limit_ : 32767, current));
}

void QtTextBox::setFocus() {
    edit_->setFocus(Qt::OtherFocusReason);
}

bool QtTextBox::hasFocus() const {
    return edit_->hasFocus();
}

QtCheckBox::QtCheckBox(QCheckBox* box) : box_(box) {}

void QtCheckBox::setCaption(const std::string& caption) {
    box_->setText(toQt(caption));
}

int QtCheckBox::value() const {
    switch (box_->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

// The box becomes tristate only when greyed is asked for; any value other than 1 or 2 clears it.
void QtCheckBox::setValue(int value) {
    if (value == 2) box_->setTristate(true);
    box_->setCheckState(value == 1   ? Qt::Checked
                        : value == 2 ? Qt::PartiallyChecked
                                     : Qt::Unchecked);
}

}  // namespace ui::qt
