/*
 * Computes the size hints for short line edits and entry combo boxes, marks access keys in
 * captions, and names fields for screen readers. Both size hints build a content box from font
 * metrics and then let the current style add its frame. ensurePolished() runs first so that the
 * font and style are final.
 */
#include "app/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace app {

QSize ShortLineEdit::sizeHint() const {
    ensurePolished();
    const QMargins text = textMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The same content box as QLineEdit's own hint, only as wide as the characters asked for.
    const QSize content(fontMetrics().horizontalAdvance(QString(characters_, u'W')) + text.left() +
                            text.right() + 4,
                        qMax(fontMetrics().height(), 14) + 2 + text.top() + text.bottom());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, this);
}

EntryComboBox::EntryComboBox(const char* sample, QWidget* parent)
    : QComboBox(parent), sample_(QString::fromLatin1(sample)) {
    setEditable(true);
}

QSize EntryComboBox::sizeHint() const {
    ensurePolished();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The text field's own margins and cursor, as a line edit of the same text would need.
    const QSize content(fontMetrics().horizontalAdvance(sample_) + 8,
                        qMax(fontMetrics().height(), 14) + 2);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
}

// Example: caption "Undo Add x" with marked "&Undo" gives "&Undo Add x". With "Redo" the caption
// does not start with "Undo", so it comes back with every "&" doubled and no access key. The
// prefix test is plain startsWith, so "Undone" would match too.
QString withAccessKey(const QString& caption, const QString& marked) {
    const QString plain = QString(marked).remove(u'&');
    if (!caption.startsWith(plain)) return QString(caption).replace(u'&', QStringLiteral("&&"));
    return marked + caption.mid(plain.size()).replace(u'&', QStringLiteral("&&"));
}

void nameField(QWidget* field, const char* name, QLabel* label) {
    field->setAccessibleName(QString::fromLatin1(name));
    // An editable combo box's own line edit is what takes focus, so it gets the name as well.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo != nullptr && combo->lineEdit()) {
        combo->lineEdit()->setAccessibleName(QString::fromLatin1(name));
    }
    if (label != nullptr) label->setBuddy(field);
}

}  // namespace app
