// Undo and Redo in the Edit menu: the files put back byte for byte, the menu naming the step, and
// what the window shows afterwards.
#include "tests/main_window/main_window_test_fixture.h"

namespace main_window_test {
namespace {

struct Step {
    const char *name, *list, *title, *typed;             // the step as the menu names it
    ui::memory::MemoryButton MemoryMainWindow::*button;  // none: "Create" in its dialog
    int questions;                                       // each answered Yes
    const char *undoneShows, *redoneShows;               // the title, else the list, selected
};

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.name;
}

class UndoTest : public MainWindowTest, public ::testing::WithParamInterface<Step> {
  protected:
    // Rock, Jazz (the placeholder list) and Solo (one entry).
    void SetUp() override {
        putRock(folder, {"Jazz", "Solo"});
        folder.putList("Solo", entryText({{"Miles", "CD", "1", ""}}), crlf({"Miles#*\\M001"}));
        start();
    }
    void make(const Step& step) {
        if (step.list != nullptr) open(step.list);
        if (step.title != nullptr) select(step.title);
        if (step.button == nullptr) return createList(step.typed);
        if (step.typed != nullptr) fill({step.typed, "CD", "1", ""});
        press(view.*step.button, std::vector<Answer>(step.questions, Answer::Yes));
    }
    // Undoes or redoes: the files are `expected`, and the menu says `menu`.
    void take(ui::memory::MemoryButton& command, const Files& expected, const std::string& menu) {
        ASSERT_TRUE(command.click());
        EXPECT_EQ(files(), expected) << difference(files(), expected);
        std::string shown;
        for (const auto* c : {&view.undoCommand, &view.redoCommand}) {
            shown += c->caption() + (c->isEnabled() ? "; " : " (grey); ");
        }
        EXPECT_EQ(shown, menu);
    }
    // The title, else the list, selected; a title's fields filled.
    std::string shown() const {
        const int title = view.titleList.selectedIndex(), list = view.listNames.selectedIndex();
        if (title < 0) return list >= 0 ? view.listNames.items()[list] : "";
        EXPECT_FALSE(view.articleNumberEdit.text().empty());
        return view.titleEdit.text();
    }
};

using M = MemoryMainWindow;
const Step kSteps[] = {
    {"Add \"Dune\"", "Rock", nullptr, "Dune", &M::addButton, 0, "Rock", "Dune"},
    {"Change \"abc\"", "Rock", "abc", "Zappa", &M::changeButton, 1, "abc", "Zappa"},
    {"Delete entry \"xabc\"", "Rock", "xabc", nullptr, &M::deleteEntryButton, 1, "xabc", "Rock"},
    {"Delete entry \"Miles\"", "Solo", "Miles", nullptr, &M::deleteEntryButton, 1, "Miles", "Solo"},
    {"Delete list \"Jazz\"", "Jazz", nullptr, nullptr, &M::deleteListButton, 2, "Jazz", ""},
    {"Create new list \"Blues\"", nullptr, nullptr, "Blues", nullptr, 0, "", "Blues"},
    // Only the entry file changes: the title stays.
    {"Change \"abc\"", "Rock", "abc", "abc", &M::changeButton, 1, "abc", "abc"},
};

TEST_P(UndoTest, UndoneAndMadeAgainByteForByte) {
    const Files before = files();
    make(GetParam());
    const Files after = files();
    ASSERT_NE(before, after);
    take(view.undoCommand, before, "Undo (grey); Redo " + std::string(GetParam().name) + "; ");
    EXPECT_EQ(shown(), GetParam().undoneShows);
    take(view.redoCommand, after, "Undo " + std::string(GetParam().name) + "; Redo (grey); ");
    EXPECT_EQ(shown(), GetParam().redoneShows);
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoTest, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::to_string(info.index); });

// Three steps undone and two made again; a file changed since a step is never replaced (the step
// stays); a new step drops the one left to redo.
TEST_F(UndoTest, AChainGoesBackAndForthAndAFileChangedSinceIsNotReplaced) {
    std::vector<Files> states = {files()};
    for (int i = 0; i < 3; ++i) {
        make(kSteps[i]);
        states.push_back(files());
    }
    const std::string secondUndone = "Undo Change \"abc\"; Redo Delete entry \"xabc\"; ";
    take(view.undoCommand, states[2], secondUndone);
    take(view.undoCommand, states[1], "Undo Add \"Dune\"; Redo Change \"abc\"; ");
    take(view.undoCommand, states[0], "Undo (grey); Redo Add \"Dune\"; ");
    take(view.redoCommand, states[1], "Undo Add \"Dune\"; Redo Change \"abc\"; ");
    take(view.redoCommand, states[2], secondUndone);
    folder.put("Rock.art", folder.get("Rock.art") + "Other#*\\O001\r\n");
    const std::size_t boxes = platform.shown().size();
    platform.answer(Answer::Ok);
    const Files changed = files();
    take(view.undoCommand, changed, secondUndone);
    expectBox(boxes, 16, "Error",
              "Change \"abc\" cannot be undone: the file \"Rock.art\" was changed on disk after "
              "this window wrote it. Nothing was written.");
    make(kSteps[4]);
    const Files jazzDeleted = files();
    take(view.undoCommand, changed, "Undo Change \"abc\"; Redo Delete list \"Jazz\"; ");
    take(view.redoCommand, jazzDeleted, "Undo Delete list \"Jazz\"; Redo (grey); ");
}

}  // namespace
}  // namespace main_window_test
