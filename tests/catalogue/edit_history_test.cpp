// How many steps the history keeps, and which; undoing them is the main window's suite.
#include "catalogue/edit_history.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

// The oldest steps go past the count or the byte bound; a step past the bytes alone is not kept.
TEST(EditHistory, KeepsTheNewestStepsWithinItsBounds) {
    const auto step = [](std::size_t bytes) {
        EditStep made("Add", std::to_string(bytes), "List");
        made.files.push_back({"List.dat", std::nullopt, std::string(bytes, 'x')});
        return made;
    };
    EditHistory standard;
    for (int i = 0; i <= 100; ++i) standard.add(step(1000));
    EXPECT_EQ(standard.size(), 100u);
    EditHistory small(3, 100);
    for (std::size_t bytes : {1, 2, 3, 4}) small.add(step(bytes));
    EXPECT_EQ(small.size(), 3u);
    small.add(step(95));  // 2 goes by the count, 3 by the bytes
    EXPECT_EQ(small.size(), 2u);
    EXPECT_EQ(small.nextUndo()->subject, "95");
    small.add(step(101));
    EXPECT_EQ(small.size(), 0u);
}

}  // namespace
}  // namespace catalogue
