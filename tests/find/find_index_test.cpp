// The index of every list and its searches, on a catalogue in a temporary folder.
#include "find/find_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace {

using finding::Field;
using test_support::articleText;
using test_support::entryText;

// Rock, in file order: accents, "ss" beside "ß", and a title of one space standing twice;
// Films has no flag file, Hidden the flag 0; NoArt has no article file; Broken, Pipe and Gone
// cannot be read; Many holds thirty entries of one title.
class FindIndexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.put("pemla.dat",
                   "Rock\r\nBroken\r\nFilms\r\nPipe\r\nHidden\r\nGone\r\nNoArt\r\nMany\r\n");
        folder.putList("Rock",
                       entryText({{"Zo\xEB live", "CD", "1", "Signed"},
                                  {"abba Gold", "Music CD", "2", "Caf\xE9 copy"},
                                  {"\xC9te", "DVD", "1", "Lent to S\xF8ren"},
                                  {"Strasse", "LP", "1", "x"},
                                  {"Stra\xDF"
                                   "e",
                                   "LP", "1", "y"},
                                  {" ", "CD", "1", "first"},
                                  {" ", "CD", "2", "second"}}),
                       articleText({{"Zo\xEB live", "Z001"},
                                    {"ABBA GOLD", "A001"},
                                    {"\xC9te", "!001"},
                                    {"Strasse", "S001"},
                                    {"Stra\xDF"
                                     "e",
                                     "S002"},
                                    {" ", "!002"},
                                    {" ", "!003"}}));
        folder.putList("Films", entryText({{"Abbey Road", "DVD video", "1", "Original"}}),
                       articleText({{"Abbey Road", "A001"}}), "A#002\r\n", "");
        folder.putList("Hidden", entryText({{"Night", "Game", "1", "hidden caf\xE9"}}),
                       articleText({{"Night", "N001"}}), "N#002\r\n", " 0 \r\n");
        folder.put("NoArt.dat", entryText({{"Lost", "Tape", "3", "old"}}));
        folder.put("Broken.dat", "<|?Half\r\n<|'CD\r\n<||1\r\n");
        std::vector<catalogue::Entry> many;
        std::vector<std::pair<std::string, std::string>> manyNumbers;
        for (int i = 10; i < 40; ++i) {
            many.push_back({" ", "CD", std::to_string(i), ""});
            manyNumbers.push_back({" ", "!0" + std::to_string(i)});
        }
        folder.putList("Many", entryText(many), articleText(manyNumbers));
        ASSERT_EQ(::mkfifo(folder.file("Pipe.dat").c_str(), 0644), 0);
    }
    test_support::TempFolder folder;
};

TEST_F(FindIndexTest, FindsByFoldedTextFieldAndListInTheListsOrder) {
    catalogue::Store store(folder.path());
    ::alarm(20);  // a read that waits on the FIFO ends the run instead of hanging it
    const finding::FindIndex index(store);
    ::alarm(0);
    std::string problems;
    for (const finding::Problem& p : index.problems()) {
        problems += p.file + ": " + p.reason + (p.listSearched ? "\n" : " (" + p.list + " out)\n");
    }
    EXPECT_EQ(problems,
              "Broken.dat: the file ends inside an entry (Broken out)\n"
              "Pipe.dat: it is a FIFO or a device, not a file (Pipe out)\n"
              "Gone.dat: No such file or directory (Gone out)\n"
              "NoArt.art: No such file or directory\n");
    EXPECT_EQ(index.titleCount(), 40u);
    EXPECT_EQ(index.listNamed("FILMS"), 2u);
    const struct {
        finding::Query query;
        std::string found;  // list|article|title|type|discs|information, a line each
    } cases[] = {
        {{"ZOE LIVE"}, "Rock|Z001|Zo\xEB live|CD|1|Signed\n"},
        {{"soren"}, "Rock|!001|\xC9te|DVD|1|Lent to S\xF8ren\n"},
        {{"\xE9TE"}, "Rock|!001|\xC9te|DVD|1|Lent to S\xF8ren\n"},
        {{"ss"}, "Rock|S001|Strasse|LP|1|x\n"},
        {{"\xDF"},
         "Rock|S002|Stra\xDF"
         "e|LP|1|y\n"},
        // The information of a list whose flag says it has none is neither searched nor shown.
        {{"cafe"}, "Rock|A001|abba Gold|Music CD|2|Caf\xE9 copy\n"},
        {{"nigh"}, "Hidden|N001|Night|Game|1|\n"},
        {{"Caf\xE9", Field::Any, {}, true}, "Rock|A001|abba Gold|Music CD|2|Caf\xE9 copy\n"},
        {{"caf\xE9", Field::Any, {}, true}, ""},
        {{"cd", Field::Type, 0},
         "Rock|!002| |CD|1|first\nRock|!003| |CD|2|second\n"
         "Rock|A001|abba Gold|Music CD|2|Caf\xE9 copy\nRock|Z001|Zo\xEB live|CD|1|Signed\n"},
        {{"a001", Field::Article},
         "Rock|A001|abba Gold|Music CD|2|Caf\xE9 copy\nFilms|A001|Abbey Road|DVD "
         "video|1|Original\n"},
        {{"a001", Field::Title}, ""},
        {{"original", Field::Information}, "Films|A001|Abbey Road|DVD video|1|Original\n"},
        {{"abb", Field::Title, 2}, "Films|A001|Abbey Road|DVD video|1|Original\n"},
        {{"lost"}, "NoArt||Lost|Tape|3|old\n"},
        {{""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.text);
        std::string found;
        for (const finding::Hit hit : index.find(c.query)) {
            const finding::FoundEntry e = index.entry(hit);
            for (const std::string_view field :
                 {e.list, e.article, e.title, e.type, e.discs, e.information}) {
                found.append(field).push_back('|');
            }
            found.back() = '\n';
        }
        EXPECT_EQ(found, c.found);
    }
    // However many entries share a title, each keeps its own fields and article line in turn.
    std::string many;
    for (const finding::Hit hit : index.find({"!0", Field::Article, index.listNamed("Many")})) {
        const finding::FoundEntry e = index.entry(hit);
        if (e.article.substr(2) != e.discs) many += std::string(e.discs) + " ";
    }
    EXPECT_EQ(many, "");
}

}  // namespace
