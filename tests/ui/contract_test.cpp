// One set of expectations for both control backends: what the window logic relies on holds for the
// in-memory controls of the fast tests and for the Qt widgets of the real program alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <tuple>

#include "list_order/list_order.h"
#include "tests/e2e/qt_user.h"
#include "tests/support/memory/memory_controls.h"
#include "tests/support/temp_folder.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_folders.h"
#include "ui/qt/qt_platform.h"

namespace {

using namespace ui;
using Strings = std::vector<std::string>;

// Types text the way a keyboard does, one key press per character, any character included;
// "\b" is the backspace key.
void typeText(QWidget* widget, const QString& text) {
    widget->setFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress,
                        c == '\b' ? int(Qt::Key_Backspace) : int(c.toUpper().unicode()),
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// One control of each kind, with what a user does to it.
struct MemoryBackend {
    memory::MemoryWindow window;
    memory::MemoryListBox list;
    memory::MemoryComboBox combo;
    memory::MemoryTextBox text;
    memory::MemoryDriveList drives{{"/", "/tmp"}};
    memory::MemoryCheckBox check;
    memory::MemoryDirList folders;

    std::string otherDrive() { return "/tmp"; }
    void select(int index) { list.userSelect(index); }
    Strings displayed() { return list.items(); }
    void type(auto& box, const std::string& keys) { box.type(keys); }
    void selectAll() { combo.userSelectAll(); }
    void closeBox() { window.userClose(); }
    std::string highlightedFolder() { return folders.path(); }
};

struct QtBackend {
    QWidget top;
    QListView* listWidget = new QListView(&top);
    QComboBox* comboWidget = editable(new QComboBox(&top));
    QLineEdit* textWidget = new QLineEdit(&top);
    qt::QtWindow window{&top};
    qt::QtListBox list{listWidget};
    qt::QtComboBox combo{comboWidget};
    qt::QtTextBox text{textWidget};
    qt::QtDriveList drives{new QComboBox(&top)};
    qt::QtCheckBox check{new QCheckBox(&top)};
    QTreeView* folderView = new QTreeView(&top);
    qt::QtDirList folders{folderView};

    QtBackend() { listWidget->setGeometry(0, 0, 200, 300); }
    static QComboBox* editable(QComboBox* box) {
        box->setEditable(true);
        return box;
    }
    std::string otherDrive() {
        for (const auto& drive : drives.drives()) {
            if (drive != drives.drive()) return drive;
        }
        return {};
    }
    void select(int index) {
        QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {},
                          listWidget->visualRect(listWidget->model()->index(index, 0)).center());
    }
    Strings displayed() {
        Strings texts;
        for (int i = 0; i < qt_user::rows(listWidget); ++i) {
            texts.push_back(qt::fromQt(qt_user::rowText(listWidget, i)));
        }
        return texts;
    }
    void type(const TextBox&, const std::string& keys) { typeText(textWidget, latin1(keys)); }
    void type(const ComboBox&, const std::string& keys) { typeText(comboWidget, latin1(keys)); }
    static QString latin1(const std::string& keys) {
        return QString::fromLatin1(keys.data(), std::ssize(keys));
    }
    void selectAll() { comboWidget->lineEdit()->selectAll(); }
    void closeBox() { top.close(); }
    std::string highlightedFolder() {
        const auto* model = static_cast<const QFileSystemModel*>(folderView->model());
        return qt::fromQt(model->filePath(folderView->currentIndex()));
    }
};

template <class Backend>
class ControlContract : public ::testing::Test {
  protected:
    Backend b;
};

using Backends = ::testing::Types<MemoryBackend, QtBackend>;
TYPED_TEST_SUITE(ControlContract, Backends);

TYPED_TEST(ControlContract, ListBoxKeepsOneOrderAndOneSelectionAndClicksForTheUserOnly) {
    ListBox& list = this->b.list;
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    // What the window logic reads back, and the same as the user sees it.
    const auto items = [&] {
        Strings seen;
        for (int i = 0; i < list.count(); ++i) seen.emplace_back(list.itemText(i));
        EXPECT_EQ(this->b.displayed(), seen);
        return seen;
    };
    list.setItems(Strings{"b", "abc", "ABD", "Abc", "\xE9t\xE9", "\xC9T\xC9", "z"});
    list.addItem("aB");
    EXPECT_EQ(items(), (Strings{"aB", "Abc", "abc", "ABD", "b", "z", "\xC9T\xC9", "\xE9t\xE9"}));
    list.setSelected(2, true);
    list.setSelected(4, true);
    for (int i = 0; i < list.count(); ++i) EXPECT_EQ(list.selected(i), i == 4) << i;
    list.setSelected(4, false);
    this->b.select(1);  // a click right after a selection by code is the user's
    EXPECT_EQ(clicks, 1);
    clicks = 0;

    // Filled again, as after an open: the same order, nothing selected.
    list.setItems(Strings{"z", "b", "ABD", "Abc", "\xE9t\xE9", "aB", "new", "\xC9T\xC9", "c"});
    EXPECT_EQ(items(),
              (Strings{"aB", "Abc", "ABD", "b", "c", "new", "z", "\xC9T\xC9", "\xE9t\xE9"}));
    for (int i = 0; i < list.count(); ++i) EXPECT_FALSE(list.selected(i)) << i;
    EXPECT_EQ(clicks, 0);
    this->b.select(2);
    this->b.select(0);
    EXPECT_EQ(clicks, 2);
    for (int i = 0; i < list.count(); ++i) EXPECT_EQ(list.selected(i), i == 0) << i;

    // One title taken out or put in, as after an edit, at the top, middle and bottom, of a
    // case-only twin and of accented titles: the order a refill gives, without a click.
    const std::pair<std::string, std::string> moves[] = {
        {"", "0"},         {"", "MMM"}, {"", "\xFFz"},  {"", "abc"},
        {"", "\xE9T\xC9"}, {"c", "zz"}, {"Abc", "ABC"}, {"\xC9T\xC9", "\xE9t\xE9"},
        {"0", ""},         {"MMM", ""}, {"\xFFz", ""},  {"aB", ""}};
    for (const auto& [out, in] : moves) {
        SCOPED_TRACE(out + " -> " + in);
        Strings titles = items();
        if (!out.empty()) {
            EXPECT_TRUE(list.removeItem(out));
            std::erase(titles, out);
        }
        if (!in.empty()) {
            list.addItem(in);
            titles.push_back(in);
        }
        EXPECT_EQ(items(), list_order::Items(titles).strings());
    }
    EXPECT_FALSE(list.removeItem("not there"));
    EXPECT_EQ(clicks, 2);

    // The clicked title taken out, from the middle and from the end, deselected first or not:
    // nothing is left highlighted, and a click on the row in its place is a click.
    list.setItems(Strings{"a", "b", "c", "d", "e", "f", "g"});
    for (const bool deselectFirst : {false, true}) {
        for (const bool last : {false, true}) {
            const int row = last ? list.count() - 1 : 2;
            SCOPED_TRACE(row);
            this->b.select(row);
            if (deselectFirst) list.setSelected(row, false);
            clicks = 0;
            EXPECT_TRUE(list.removeItem(std::string(list.itemText(row))));
            for (int i = 0; i < list.count(); ++i) EXPECT_FALSE(list.selected(i)) << i;
            const int next = std::min(row, list.count() - 1);
            this->b.select(next);
            EXPECT_EQ(clicks, 1);
            EXPECT_TRUE(list.selected(next));
        }
    }
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TYPED_TEST(ControlContract, TextBoxRefusesTypingBeyondItsLengthButKeepsAssignedText) {
    auto& box = this->b.text;
    box.setMaxLength(4);
    this->b.type(box, "abcdef");
    EXPECT_EQ(box.text(), "abcd");
    this->b.type(box, "\b\bxyz");
    EXPECT_EQ(box.text(), "abxy");
    for (const std::string assigned : {"a longer text by code", "\xC4\xD6\xDC\xDF"}) {
        box.setText(assigned);
        EXPECT_EQ(box.text(), assigned);
    }
}

TYPED_TEST(ControlContract, ComboBoxKeyHandlerCanDiscardKeys) {
    auto& box = this->b.combo;
    box.setItems({"first", "second"});
    std::vector<int> keys;
    box.onKeyPress = [&](int& key) {
        keys.push_back(key);
        if (key != 8 && box.text().size() - box.selectedLength() >= 3) key = 0;
    };
    EXPECT_TRUE(box.setText(""));  // an editable box takes any text
    this->b.type(box, "abcde");
    EXPECT_EQ(box.text(), "abc");
    this->b.type(box, "\bz");
    EXPECT_EQ(box.text(), "abz");
    EXPECT_EQ(keys, (std::vector<int>{'a', 'b', 'c', 'd', 'e', 8, 'z'}));
    this->b.selectAll();  // a key typed over the selection replaces it
    this->b.type(box, "q");
    EXPECT_EQ(box.text(), "q");
    box.setEnabled(false);  // a disabled box takes no typing
    this->b.type(box, "x");
    EXPECT_EQ(std::pair(box.text(), box.isEnabled()), std::pair(std::string("q"), false));
    box.setText("assigned by code, past any limit");
    box.setItems({"new", "suggestions", "keep the text"});
    EXPECT_EQ(box.text(), "assigned by code, past any limit");
    EXPECT_EQ(box.itemCount(), 3);
}

TYPED_TEST(ControlContract, WindowLoadsOnFirstShowAndUnloadsOnEveryClosing) {
    Window& window = this->b.window;
    int loads = 0, unloads = 0;
    window.onLoad = [&] { ++loads; };
    window.onUnload = [&] { ++unloads; };
    window.show();
    window.show();
    EXPECT_TRUE(window.isLoaded());
    this->b.closeBox();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(std::pair(loads, unloads), std::pair(1, 1));
    window.show();
    window.unload();
    window.unload();
    EXPECT_EQ(std::pair(loads, unloads), std::pair(2, 2));
    // A window waiting for its dialog (disabled) keeps its close box from closing it, but not the
    // program, after any closing before.
    window.show();
    window.setEnabled(false);
    this->b.closeBox();
    EXPECT_TRUE(window.isLoaded());
    window.unload();
    EXPECT_FALSE(window.isLoaded());
    window.setEnabled(true);
}

// The export settings may hold a 2 (shown as neither set nor clear); it is saved back as read.
TYPED_TEST(ControlContract, CheckBoxKeepsEveryValueSetByCode) {
    CheckBox& box = this->b.check;
    for (const int value : {1, 2, 0, 2, 1}) {
        box.setValue(value);
        EXPECT_EQ(box.value(), value);
    }
}

// Only a folder that can be listed is taken; anything else leaves the folder shown as it was.
TYPED_TEST(ControlContract, FolderListTakesOnlyAFolder) {
    DirList& folders = this->b.folders;
    test_support::TempFolder work;
    work.put("file", "x");
    ASSERT_TRUE(folders.setPath(work.path() + "/"));
    EXPECT_EQ(folders.path() + "|" + this->b.highlightedFolder(), work.path() + "|" + work.path());
    for (const std::string& refused : {std::string(), work.file("file"), work.file("none")}) {
        EXPECT_FALSE(folders.setPath(refused)) << refused;
        EXPECT_EQ(folders.path(), work.path()) << refused;
    }
}

TYPED_TEST(ControlContract, DriveChangeFiresForCodeToo) {
    DriveList& drives = this->b.drives;
    const std::string other = this->b.otherDrive();
    if (other.empty()) GTEST_SKIP() << "only one mounted volume here";
    int changes = 0;
    drives.onChange = [&] { ++changes; };
    EXPECT_TRUE(drives.setDrive(other));
    EXPECT_FALSE(drives.setDrive("no such volume"));
    EXPECT_EQ(std::pair(drives.drive(), changes), std::pair(other, 1));
}

// A caption such as a list's name is shown as its characters, never read as markup.
TEST(QtLabel, ShowsItsCaptionAsPlainText) {
    QLabel shown;
    QLabel plain;
    qt::QtLabel label(&shown);
    label.setCaption("<i>x</i>");
    plain.setTextFormat(Qt::PlainText);
    plain.setText(QStringLiteral("<i>x</i>"));
    EXPECT_EQ(shown.sizeHint(), plain.sizeHint());
    EXPECT_EQ(label.caption(), "<i>x</i>");
}

// Each style shows its icon, buttons and default button; the box waits for the user, and the
// answer is the button pressed.
TEST(MessageStyles, StylesMapToButtonsIconsAndDefaultsAndAnswerTheButtonPressed) {
    using Box = QMessageBox;
    // The style, then the box's icon, whether it asks Yes/No, its default and the button pressed.
    const std::tuple<int, Box::Icon, bool, Box::StandardButton, Box::StandardButton> cases[] = {
        {16, Box::Critical, false, Box::Ok, Box::Ok},
        {64, Box::Information, false, Box::Ok, Box::Ok},
        {4, Box::NoIcon, true, Box::Yes, Box::No},
        {4, Box::NoIcon, true, Box::Yes, Box::Yes},
        {260, Box::NoIcon, true, Box::No, Box::Yes},
        {308, Box::Warning, true, Box::No, Box::No},
    };
    qt::QtPlatform platform;
    for (const auto& [style, icon, yesNo, defaultButton, pressed] : cases) {
        std::optional<std::tuple<Box::Icon, bool, bool, QString, QString>> seen;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&, pressed = pressed] {
            auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            const bool asks =
                box->button(Box::Yes) && box->button(Box::No) && !box->button(Box::Ok);
            seen.emplace(
                box->icon(), asks,
                static_cast<QAbstractButton*>(box->defaultButton()) == box->button(defaultButton),
                box->windowTitle(), box->text());
            box->button(pressed)->click();
        });
        presser.start(10);
        const Answer answer = platform.messageBox("line one\r\nline two", style, "T\xE9tel");
        EXPECT_EQ(seen, std::tuple(icon, yesNo, true, QStringLiteral("T\xE9tel"),
                                   QStringLiteral("line one\nline two")))
            << style;
        EXPECT_EQ(answer, pressed == Box::Yes  ? Answer::Yes
                          : pressed == Box::No ? Answer::No
                                               : Answer::Ok)
            << style;
    }
}

// The folder list starts each path at the volume mounted over it; a path that names nothing
// starts at the root.
TEST(QtFolders, APathBelongsToTheVolumeMountedOverIt) {
    EXPECT_EQ(qt::volumeOf("/proc/self"), "/proc");
    EXPECT_EQ(qt::volumeOf("/no such folder/x"), "/");
}

TEST(QtShortDate, IsAsciiDigitsInTheLocalesOrderNeverAMonthNameOrOtherDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"C", "06/12/2026"},     {"en_US", "12/6/26"},    {"de_DE", "06.12.26"},
        {"ar_EG", "06/12/2026"}, {"fa_IR", "2026/12/06"}, {"bn_BD", "06/12/2026"},
        {"mr_IN", "06/12/2026"}, {"my_MM", "06-12-2026"}, {"ko_KR", "26. 12. 6."}};
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(qt::numericDate(QLocale(QString::fromLatin1(name)), QDate(2026, 12, 6)), shown)
            << name;
    }
    EXPECT_EQ(qt::numericDate(QLocale(QStringLiteral("en_US")), QDate(2019, 9, 29)), "9/29/19");
    // The program's own date under the locale this runs in; ctest runs it under C and fa_IR too.
    const std::string today = qt::QtPlatform().shortDate();
    EXPECT_EQ(today.find_first_not_of("0123456789/.- "), std::string::npos) << today;
}

TEST(QtTextEntry, TextTheFilesCannotHoldIsRefusedWholeWithABeep) {
    QtBackend b;
    b.combo.setText("");
    int beeps = 0;
    qt::setRefusalHook([&] { ++beeps; });
    // a, euro, e-acute typed: the euro alone is refused, each time with a beep; y-diaeresis, the
    // last Latin-1 letter, gets in.
    typeText(b.textWidget, QString::fromUtf8("a\xE2\x82\xAC\xC3\xA9"));
    typeText(b.comboWidget, QString::fromUtf8("b\xE2\x82\xAC\xC3\xB1\xC3\xBF"));
    EXPECT_EQ(std::make_tuple(b.text.text(), b.combo.text(), beeps),
              std::make_tuple("a\xE9", "b\xF1\xFF", 2));
    // Pasted text holding a euro sign or a line break is refused whole; Latin-1 gets in.
    for (const char* pasted : {"x\xE2\x82\xACy", "two\r\nlines", "\xC3\xA4\xC3\x98\xC3\x9F"}) {
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        b.textWidget->paste();
    }
    EXPECT_EQ(std::make_tuple(b.text.text(), beeps), std::make_tuple("a\xE9\xE4\xD8\xDF", 4));
    // A control character the program put there does not stop further typing.
    b.text.setText("tab\there");
    b.combo.setText("tab\there");
    b.type(b.text, "!");
    b.type(b.combo, "!");
    EXPECT_EQ(std::make_tuple(b.text.text(), b.combo.text(), beeps),
              std::make_tuple("tab\there!", "tab\there!", 4));
    // Nor does one in an item the user picks, or in the text kept when the items change.
    b.combo.setText("plain");
    b.combo.setItems({"pick\tme"});
    b.comboWidget->setCurrentIndex(0);
    b.type(b.combo, "!");
    b.combo.setItems({"other"});
    b.type(b.combo, "?");
    EXPECT_EQ(std::make_tuple(b.combo.text(), beeps), std::make_tuple("pick\tme!?", 4));
    qt::setRefusalHook(nullptr);
}

}  // namespace
