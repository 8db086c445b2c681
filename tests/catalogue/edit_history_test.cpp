// How many steps the history keeps, and which.
#include "catalogue/edit_history.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace catalogue {
namespace {

// A step that created the file `name` holding `bytes` bytes.
EditStep created(const std::string& name, std::size_t bytes) {
    EditStep step("Add", name, "List");
    step.files.push_back({name, std::nullopt, std::string(bytes, 'x')});
    return step;
}

// The oldest steps go past the count or the byte bound (a step past it alone is not kept), and a
// new step drops the steps undone.
TEST(EditHistory, KeepsTheNewestStepsWithinItsBounds) {
    EditHistory fullSize;
    for (int i = 0; i <= 100; ++i) fullSize.add(created("a", 1000));
    EXPECT_EQ(fullSize.size(), 100u);

    test_support::TempFolder folder;
    Store store(folder.path());
    EditHistory history(3, 100);
    for (const char* name : {"a", "b", "c", "d"}) history.add(created(name, 10));
    EXPECT_EQ(history.size(), 3u);
    history.add(created("e", 85));  // b goes by the count, c by the bytes
    EXPECT_EQ(history.size(), 2u);
    folder.put("e", std::string(85, 'x'));
    EXPECT_EQ(history.undo(store).subject, "e");
    EXPECT_FALSE(folder.has("e"));
    history.add(created("f", 10));
    EXPECT_EQ(history.nextRedo(), nullptr);
    EXPECT_EQ(history.nextUndo()->subject, "f");
    EXPECT_EQ(history.size(), 2u);
    history.add(created("g", 101));
    EXPECT_EQ(history.size(), 0u);
}

}  // namespace
}  // namespace catalogue
