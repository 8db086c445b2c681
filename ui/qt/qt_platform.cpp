/*
 * Qt's side of the platform: message boxes built from a packed style, the system beep, the date
 * for reports, the busy pointer, CSV file dialogs and ending the program. A process-wide hook lets
 * tests answer each message box in place of exec(). numericDate keeps the locale's short date only
 * when it is ASCII digits and punctuation, and otherwise rebuilds it from the order of fields in
 * the short format.
 */
#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <algorithm>
#include <utility>

#include "ui/qt/qt_controls.h"

namespace ui::qt {

namespace {

std::function<Answer(QMessageBox&)>& answerHook() {
    // One hook for the whole process, made on first use.
    static std::function<Answer(QMessageBox&)> hook;
    return hook;
}

}  // namespace

void QtPlatform::setAnswerHook(std::function<Answer(QMessageBox&)> hook) {
    answerHook() = std::move(hook);
}

Answer QtPlatform::messageBox(const std::string& prompt, int style, const std::string& title) {
    const MessageStyle decoded = decodeStyle(style);
    // Parented to the active window, if there is one.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(toQt(title));
    box.setTextFormat(Qt::PlainText);
    // Plain text, so nothing in the prompt is read as markup; CR LF pairs become single line
    // breaks.
    box.setText(toQt(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (decoded.icon) {
        case MessageStyle::Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageStyle::Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageStyle::Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageStyle::Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageStyle::Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    if (decoded.buttons == MessageStyle::Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(decoded.secondIsDefault ? QMessageBox::No : QMessageBox::Yes);
        // Escape or the close box answers No.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    // The hook's answer is returned and the box is never shown.
    if (answerHook()) return answerHook()(box);
    const int pressed = box.exec();
    // An OK box answers Ok however it was closed.
    if (decoded.buttons == MessageStyle::Buttons::Ok) return Answer::Ok;
    // Anything but Yes counts as No.
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtPlatform::beep() {
    QApplication::beep();
}

std::string QtPlatform::shortDate() {
    return numericDate(QLocale::system(), QDate::currentDate());
}

std::string numericDate(const QLocale& locale, const QDate& date) {
    const QString shown = locale.toString(date, QLocale::ShortFormat);
    bool digits = false;
    bool plain = true;
    for (const QChar c : shown) {
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c.unicode() > 0x7E || c.isLetter() || c.isDigit() || c.unicode() < 0x20) {
            plain = false;
        }
    }
    if (plain && digits) return fromQt(shown);

    // The order of day, month and year in the format; quoted literals are skipped.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    qsizetype day = -1;
    qsizetype month = -1;
    qsizetype year = -1;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            const qsizetype close = format.indexOf(u'\'', i + 1);
            // An unclosed quote ends the scan.
            i = close < 0 ? format.size() : close + 1;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format[end] == c) ++end;
        // Only the first run of each letter counts; a "ddd" or "dddd" run is the weekday and
        // leaves day unset.
        if (c == u'd' && end - i <= 2 && day < 0) day = i;  // "ddd" names the weekday
        if (c == u'M' && month < 0) month = i;
        if (c == u'y' && year < 0) year = i;
        i = end;
    }
    // Padded to fixed widths: year 26 gives "0026", month 6 gives "06".
    const QString yyyy = QString::number(date.year()).rightJustified(4, u'0');
    const QString mm = QString::number(date.month()).rightJustified(2, u'0');
    const QString dd = QString::number(date.day()).rightJustified(2, u'0');
    // A format without day, month or year, such as one naming only the weekday, falls back to ISO
    // order: "2026-12-06".
    if (day < 0 || month < 0 || year < 0) return fromQt(yyyy + u'-' + mm + u'-' + dd);
    // The separator is the first slash, dot or hyphen anywhere in the format, else a slash.
    QChar separator = u'/';
    for (const QChar c : format) {
        if (c == u'/' || c == u'.' || c == u'-') {
            separator = c;
            break;
        }
    }
    std::pair<qsizetype, QString> parts[] = {{day, dd}, {month, mm}, {year, yyyy}};
    // Sorted by position in the format: "d.M.yy" puts day at 0, month at 2 and year at 4, so 6
    // December 2026 gives "06.12.2026".
    std::sort(std::begin(parts), std::end(parts),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return fromQt(parts[0].second + separator + parts[1].second + separator + parts[2].second);
}

void QtPlatform::beginBusy() {
    // Override cursors stack, so each beginBusy needs exactly one endBusy.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPlatform::endBusy() {
    QApplication::restoreOverrideCursor();
}

std::optional<std::string> QtPlatform::chooseSaveFile(const std::string& caption,
                                                      const std::string& name) {
    // Starts in the home folder with the suggested name filled in.
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), toQt(caption),
                                                      QDir::home().filePath(toQt(name)),
                                                      QStringLiteral("CSV files (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return std::nullopt;
    // Returned as the file system's bytes, not as Latin-1.
    return QFile::encodeName(path).toStdString();
}

std::optional<std::string> QtPlatform::chooseOpenFile(const std::string& caption) {
    const QString path =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), toQt(caption), QDir::homePath(),
                                     QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    if (path.isEmpty()) return std::nullopt;
    return QFile::encodeName(path).toStdString();
}

void QtPlatform::endProgram(int status) {
    ended_ = true;
    status_ = status;
    // Set before leaving the loop, so windows closed while the program ends run no unload handler.
    QtWindow::setEnding(true);
    QApplication::exit(status);
}

}  // namespace ui::qt
