/*
 * Builds the main window on a painted Backdrop widget. The constructor creates the captions,
 * lists, buttons, entry fields and find box, builds the menu bar, wraps the widgets in Adapters,
 * lays everything out in one grid, then sets names, key filters and the tab order. Several menu
 * commands press the matching button, so a menu pick and a button click reach the same handler.
 * controls() gathers the adapters for main_window, and connectFinder() wires the find box and the
 * F3 keys to a TitleFinder.
 */
#include "app/main_window_view.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "app/widgets.h"

namespace app {

namespace {

// The window's own background: a dark blue field with a few discs drawn on it.
class Backdrop : public QWidget {
  protected:
    // The gradient runs from top to bottom over the widget's current height. The disc centres and
    // radii are fixed pixels, so the discs keep their place as the window grows.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(32, 58, 96));
        sky.setColorAt(1, QColor(12, 22, 40));
        p.fillRect(rect(), sky);
        const QPointF centres[] = {{470, 60}, {90, 300}, {300, 140}};
        const qreal radii[] = {110, 80, 60};
        for (int i = 0; i < 3; ++i) {
            // The fill is clear at the centre and at the rim and faintly tinted between 0.2 and
            // 0.6 of the radius, so each disc shows as a soft ring.
            QRadialGradient shine(centres[i], radii[i]);
            shine.setColorAt(0.0, QColor(255, 255, 255, 0));
            shine.setColorAt(0.2, QColor(180, 200, 255, 30));
            shine.setColorAt(0.6, QColor(120, 160, 255, 18));
            shine.setColorAt(1.0, QColor(255, 255, 255, 0));
            p.setBrush(shine);
            p.setPen(QPen(QColor(200, 215, 255, 40), 1));
            p.drawEllipse(centres[i], radii[i], radii[i]);
            p.setBrush(Qt::NoBrush);
            // The inner circle has 0.18 of the radius: 19.8 pixels for the disc of radius 110.
            p.drawEllipse(centres[i], radii[i] * 0.18, radii[i] * 0.18);
        }
    }
};

// Light text, so the caption reads on the dark backdrop.
QLabel* caption(QWidget* parent) {
    auto* label = new QLabel(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(235, 240, 255));
    label->setPalette(palette);
    return label;
}

// A text box takes Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y for its own typing before any menu sees them.
// It keeps them while it has typing of its own to take back or make again, as every text box
// does; otherwise they go to the Edit menu, which takes back changes to the catalogue. (A box the
// program fills, as after Add, has none: setting its text clears its own history.)
class EditKeysToMenu : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // ShortcutOverride comes before any shortcut is matched. A line edit that accepts it keeps
        // the key for itself.
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The static_cast holds because the constructor installs this filter only on QLineEdit
        // objects.
        const auto* box = static_cast<QLineEdit*>(watched);
        const bool undo = key->matches(QKeySequence::Undo);
        // Ctrl+Y is tested on its own, since QKeySequence::Redo need not include it on every
        // platform.
        const bool redo = key->matches(QKeySequence::Redo) ||
                          key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
        // Returning false lets the box handle the override as usual and keep any key that is not
        // undo or redo, or that it can use. For example, Ctrl+Z with nothing typed to take back
        // skips this branch.
        if ((!undo && !redo) || (undo && box->isUndoAvailable()) ||
            (redo && box->isRedoAvailable())) {
            return false;
        }
        // Ignored and filtered out, the override never reaches the box, so the key is matched
        // against the Edit menu's shortcuts.
        event->ignore();
        return true;
    }
};

}  // namespace

using KeyedButton = WithAccessKey<ui::qt::QtButton, QPushButton>;
using KeyedCommand = WithAccessKey<ui::qt::QtMenuCommand, QAction>;

struct MainWindowView::Adapters {
    explicit Adapters(MainWindowView& v)
        : window(v.widget()),
          listsLabel(v.listsLabel),
          listNames(v.listNames),
          createListButton(v.createListButton, "Create &new list"),
          deleteListButton(v.deleteListButton, "Delete &list"),
          titleCountLabel(v.titleCountLabel),
          titleList(v.titleList),
          articleSearchButton(v.articleSearchButton, "&Search Art#"),
          deleteEntryButton(v.deleteEntryButton, "&Delete entry"),
          exportButton(v.exportButton, "Ex&port pemla"),
          exitButton(v.exitButton, "E&xit"),
          columnHeaderLabel(v.columnHeaderLabel),
          titleEdit(v.titleEdit),
          typeBox(v.typeBox),
          discsBox(v.discsBox),
          informationBox(v.informationBox),
          articleNumberLabel(v.articleNumberLabel),
          articleNumberEdit(v.articleNumberEdit),
          addButton(v.addButton, "&Add"),
          changeButton(v.changeButton, "&Change"),
          resetButton(v.resetButton, "&Reset"),
          undoCommand(v.undoAction, "&Undo"),
          redoCommand(v.redoAction, "&Redo"),
          aboutCommand(v.aboutAction, "&About") {}

    // A QtWindow adapter, not the DialogWindow used by the dialogs.
    ui::qt::QtWindow window;
    ui::qt::QtLabel listsLabel;
    ui::qt::QtListBox listNames;
    KeyedButton createListButton;
    KeyedButton deleteListButton;
    ui::qt::QtLabel titleCountLabel;
    ui::qt::QtListBox titleList;
    KeyedButton articleSearchButton;
    KeyedButton deleteEntryButton;
    KeyedButton exportButton;
    KeyedButton exitButton;
    ui::qt::QtLabel columnHeaderLabel;
    ui::qt::QtTextBox titleEdit;
    ui::qt::QtComboBox typeBox;
    ui::qt::QtComboBox discsBox;
    ui::qt::QtComboBox informationBox;
    ui::qt::QtLabel articleNumberLabel;
    ui::qt::QtTextBox articleNumberEdit;
    KeyedButton addButton;
    KeyedButton changeButton;
    KeyedButton resetButton;
    // Adapters over the menu's QActions, so buildMenuBar() must run before Adapters is made.
    KeyedCommand undoCommand;
    KeyedCommand redoCommand;
    KeyedCommand aboutCommand;
};

// The Backdrop is the window itself, so every widget below is painted over it.
MainWindowView::MainWindowView() : window_(std::make_unique<Backdrop>()) {
    QWidget* w = window_.get();
    listsLabel = caption(w);
    listNames = new QListView(w);
    createListButton = new QPushButton(w);
    deleteListButton = new QPushButton(w);
    titleCountLabel = caption(w);
    titleList = new QListView(w);
    articleSearchButton = new QPushButton(w);
    deleteEntryButton = new QPushButton(w);
    exportButton = new QPushButton(w);
    exitButton = new QPushButton(w);
    columnHeaderLabel = caption(w);
    titleEdit = new QLineEdit(w);
    typeBox = new EntryComboBox("Select type", w);
    discsBox = new EntryComboBox("Disc(s)", w);
    informationBox = new EntryComboBox("Info", w);
    articleNumberLabel = caption(w);
    articleNumberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    articleNumberEdit = new ShortLineEdit(4, w);
    // Shown only: it cannot be edited or reached by focus, and it is left out of the tab order.
    articleNumberEdit->setReadOnly(true);
    articleNumberEdit->setFocusPolicy(Qt::NoFocus);
    addButton = new QPushButton(w);
    changeButton = new QPushButton(w);
    resetButton = new QPushButton(w);
    findLabel = caption(w);
    // Alt+F opens the File menu.
    findLabel->setText(QStringLiteral("Find &title:"));
    findEdit = new QLineEdit(w);
    findEdit->setValidator(new ui::qt::StorableTextValidator(findEdit));
    findEdit->setClearButtonEnabled(true);
    // The menu bar comes first: its commands connect to buttons made above, and both Adapters and
    // layOut() use its actions and the bar itself.
    buildMenuBar();
    a_ = std::make_unique<Adapters>(*this);
    layOut();
    // The first start opens at this size; the window grows from here.
    window_->resize(QSize(700, 400).expandedTo(window_->sizeHint()));

    nameField(listNames, "Current lists", listsLabel);
    nameField(titleList, "Titles", titleCountLabel);
    nameField(titleEdit, "Title", columnHeaderLabel);
    nameField(typeBox, "Type");
    nameField(discsBox, "Discs");
    nameField(informationBox, "Information");
    nameField(articleNumberEdit, "Article number", articleNumberLabel);
    nameField(findEdit, "Find title", findLabel);
    auto* editKeys = new EditKeysToMenu(w);
    // findChildren searches every level below w and finds only line edits that already exist. A
    // line edit made later does not get the filter.
    for (QLineEdit* field : w->findChildren<QLineEdit*>()) field->installEventFilter(editKeys);

    QWidget* order[] = {titleEdit,         typeBox,      discsBox,    informationBox,
                        addButton,         changeButton, resetButton, articleSearchButton,
                        deleteEntryButton, exportButton, exitButton,  createListButton,
                        deleteListButton,  listNames,    findEdit,    titleList};
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // The window opens with the focus where the tab order starts.
    titleEdit->setFocus();
}

MainWindowView::~MainWindowView() = default;

void MainWindowView::buildMenuBar() {
    menuBar = new QMenuBar(window_.get());
    // An empty default sequence means no shortcut.
    const auto command = [](QMenu* menu, const char* text, QKeySequence key = {}) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setShortcut(key);
        return action;
    };
    // Connecting triggered to click makes the menu command behave exactly as a press of that
    // button does.
    const auto pressing = [](QAction* action, QAbstractButton* button) {
        QObject::connect(action, &QAction::triggered, button, &QAbstractButton::click);
        return action;
    };
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    createListAction = pressing(command(file, "Create &new list..."), createListButton);
    importAction = command(file, "&Import CSV...");
    exportAction = pressing(command(file, "&Export..."), exportButton);
    file->addSeparator();
    exitAction = pressing(command(file, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q)), exitButton);
    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit"));
    undoAction = command(edit, "&Undo", QKeySequence::Undo);
    redoAction = command(edit, "&Redo");
    // Both sequences are the ones EditKeysToMenu lets through to the menu when the box has nothing
    // to redo.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QMenu* find = menuBar->addMenu(QStringLiteral("F&ind"));
    findTitleAction = command(find, "&Find title", QKeySequence::Find);
    // Selecting all means typing replaces the previous search text.
    QObject::connect(findTitleAction, &QAction::triggered, [this] {
        findEdit->setFocus(Qt::ShortcutFocusReason);
        findEdit->selectAll();
    });
    findInAllListsAction =
        command(find, "Find in &all lists...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    articleSearchAction = pressing(command(find, "&Search Art#..."), articleSearchButton);
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    aboutAction = command(help, "&About");
}

void MainWindowView::layOut() {
    // Left: the lists of lists with its two buttons. Middle: the dialog buttons, Exit at the
    // bottom. Right: the titles, the tallest control. The lists take the room the window gains,
    // the titles most.
    auto* grid = new QGridLayout(window_.get());
    // The menu bar is placed above the grid rather than in a cell.
    grid->setMenuBar(menuBar);
    grid->setContentsMargins(12, 8, 12, 12);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    grid->addWidget(listsLabel, 0, 0);
    grid->addWidget(listNames, 1, 0);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(createListButton);
    listButtons->addWidget(deleteListButton);
    // The grid rows: 0 captions, 1 lists and middle buttons, 2 list buttons, 3 a 10-pixel gap, 4
    // column header, 5 entry fields, 6 an 8-pixel gap, 7 article number and entry buttons.
    grid->addLayout(listButtons, 2, 0);
    auto* middle = new QVBoxLayout;
    for (QPushButton* button : {articleSearchButton, deleteEntryButton, exportButton}) {
        middle->addWidget(button);
    }
    middle->addStretch();
    middle->addWidget(exitButton);
    // Column 1 has no stretch, so the middle buttons keep their width.
    grid->addLayout(middle, 1, 1);
    grid->addWidget(titleCountLabel, 0, 2);
    // The find box sits right above the titles it searches.
    auto* titles = new QVBoxLayout;
    auto* find = new QHBoxLayout;
    find->setSpacing(6);
    find->addWidget(findLabel);
    find->addWidget(findEdit, 1);
    titles->addLayout(find);
    titles->addWidget(titleList, 1);
    // The titles span rows 1 and 2, so they run down beside the list buttons.
    grid->addLayout(titles, 1, 2, 2, 1);
    grid->setColumnStretch(0, 2);
    // Added width is split 2:3 between lists and titles: 100 extra pixels give 40 to column 0 and
    // 60 to column 2.
    grid->setColumnStretch(2, 3);
    grid->setRowStretch(1, 1);
    grid->setRowMinimumHeight(3, 10);

    // Across the bottom: the column header over the entry fields, then the article number and
    // the entry buttons.
    grid->addWidget(columnHeaderLabel, 4, 0, 1, 3);
    grid->addLayout(fieldRow(), 5, 0, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(articleNumberLabel);
    bottom->addWidget(articleNumberEdit);
    bottom->addStretch();
    for (QPushButton* button : {addButton, changeButton, resetButton}) {
        bottom->addWidget(button);
    }
    grid->setRowMinimumHeight(6, 8);
    grid->addLayout(bottom, 7, 0, 1, 3);
}

// The column header is one text; each field starts under its word, as far as the field's own
// text lets it: a field never gets narrower than its initial text needs.
QHBoxLayout* MainWindowView::fieldRow() {
    const QString header = QString::fromLatin1(main_window::kColumnHeader.c_str());
    const QFontMetrics metrics(columnHeaderLabel->font());
    auto column = [&](const char* word) {
        // The result is the pixel width of the header text before the word, which is where that
        // word starts. If the word is absent, indexOf gives -1 and left() returns the whole
        // header, so that start falls at the header's end.
        return metrics.horizontalAdvance(header.left(header.indexOf(QLatin1String(word))));
    };
    const int spacing = 6;
    const int starts[] = {0, column("Type"), column("CD's"), column("Information")};
    QWidget* fields[] = {titleEdit, typeBox, discsBox};
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        // Each field reaches to one spacing before the next word, unless its own hint is wider.
        // With Type at 200 and a hint of 150, the title box gets 194 and x becomes 200, right
        // under "Type". A wider hint pushes every later field to the right.
        const int width = std::max(starts[i + 1] - x - spacing, fields[i]->sizeHint().width());
        fields[i]->setFixedWidth(width);
        row->addWidget(fields[i]);
        x += width + spacing;
    }
    // The information box has no fixed width and takes the rest of the row.
    row->addWidget(informationBox, 1);
    return row;
}

void MainWindowView::connectFinder(main_window::TitleFinder& finder) {
    // textEdited fires only on the user's typing, not when the program sets the text. finder is
    // captured by reference and must outlive the window.
    QObject::connect(findEdit, &QLineEdit::textEdited, [&finder](const QString& text) {
        finder.onFindTextChanged(ui::qt::fromQt(text));
    });
    QObject::connect(findEdit, &QLineEdit::returnPressed, [&finder] { finder.findNext(); });
    // Both shortcuts belong to window_, so they work wherever the focus is inside the main window.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), window_.get());
    QObject::connect(next, &QShortcut::activated, [&finder] { finder.findNext(); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), window_.get());
    QObject::connect(previous, &QShortcut::activated, [&finder] { finder.findPrevious(); });
}

main_window::MainWindowControls MainWindowView::controls() {
    Adapters& a = *a_;
    // Each field is filled from the matching member of the one Adapters object that this view
    // owns.
    return {.window = a.window,
            .listsLabel = a.listsLabel,
            .listNames = a.listNames,
            .createListButton = a.createListButton,
            .deleteListButton = a.deleteListButton,
            .titleCountLabel = a.titleCountLabel,
            .titleList = a.titleList,
            .articleSearchButton = a.articleSearchButton,
            .deleteEntryButton = a.deleteEntryButton,
            .exportButton = a.exportButton,
            .exitButton = a.exitButton,
            .columnHeaderLabel = a.columnHeaderLabel,
            .titleEdit = a.titleEdit,
            .typeBox = a.typeBox,
            .discsBox = a.discsBox,
            .informationBox = a.informationBox,
            .articleNumberLabel = a.articleNumberLabel,
            .articleNumberEdit = a.articleNumberEdit,
            .addButton = a.addButton,
            .changeButton = a.changeButton,
            .resetButton = a.resetButton,
            .undoCommand = a.undoCommand,
            .redoCommand = a.redoCommand,
            .aboutCommand = a.aboutCommand};
}

}  // namespace app
