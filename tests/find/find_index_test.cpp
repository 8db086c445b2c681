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

// Rock holds accents and "ss" beside "ß"; Films has no flag file, Hidden the flag 0; NoArt has no
// article file; Broken, Pipe and Gone cannot be read; Many holds thirty entries of one title.
TEST(FindIndex, FindsByFoldedTextFieldAndListInTheListsOrder) {
    test_support::TempFolder folder;
    folder.put("pemla.dat",
               "Rock\r\nBroken\r\nFilms\r\nPipe\r\nHidden\r\nGone\r\nNoArt\r\nMany\r\nOdd\r\n");
    folder.putList("Rock",
                   entryText({{"Zo\xEB live", "CD", "1", "Signed"},
                              {"abba Gold", "Music CD", "2", "Caf\xE9 copy"},
                              {"\xC9te", "DVD", "1", "Lent to S\xF8ren"},
                              {"Gross", "LP", "1", "x"},
                              {"Gro\xDF", "LP", "1", "y"}}),
                   articleText({{"Zo\xEB live", "Z001"},
                                {"ABBA GOLD", "A001"},
                                {"\xC9te", "!001"},
                                {"Gross", "G001"},
                                {"Gro\xDF", "G002"}}));
    folder.putList("Films", entryText({{"Abbey Road", "DVD video", "1", "Original"}}),
                   articleText({{"Abbey Road", "A001"}}), "A#002\r\n", "");
    folder.putList("Hidden", entryText({{"Night", "Game", "1", "hidden caf\xE9"}}),
                   articleText({{"Night", "N001"}}), "N#002\r\n", " 0 \r\n");
    folder.put("NoArt.dat", entryText({{"Lost", "Tape", "3", "old"}}));
    folder.put("Broken.dat", "<|?Half\r\n<|'CD\r\n<||1\r\n");
    ASSERT_EQ(::mkfifo(folder.file("Pipe.dat").c_str(), 0644), 0);
    // Each of the entries of one title keeps its own fields and its own article line, in turn.
    std::string manyEntries, manyArticles, manyFound;
    for (int i = 10; i < 40; ++i) {
        const std::string n = std::to_string(i);
        manyEntries += "<|? \r\n<|'CD\r\n<||1\r\n<|*" + n + "\r\n";
        manyArticles += " #*\\!0" + n + "\r\n";
        manyFound += "Many|!0" + n + "| |" + n + "\n";
    }
    folder.putList("Many", manyEntries, manyArticles);
    // A title holding the article separator, and lines ended by a lone CR.
    folder.putList("Odd",
                   "<|?Sep#*\\x\r\n<|'CD\r\n<||1\r\n<|*i\r\n<|?Odd cr\r<|'LP\r<||2\r<|*y\r\n",
                   "Sep#*\\x#*\\S001\r\nOdd CR#*\\O001\r\n");

    catalogue::Store store(folder.path());
    ::alarm(20);  // a read that waits on the FIFO ends the run instead of hanging it
    const finding::FindIndex index(store);
    ::alarm(0);
    std::string problems;
    for (const finding::Problem& p : index.problems())
        problems += p.file + ": " + p.reason + (p.listSearched ? "\n" : " (" + p.list + " out)\n");
    EXPECT_EQ(problems,
              "Broken.dat: the file ends inside an entry (Broken out)\n"
              "Pipe.dat: it is a FIFO or a device, not a file (Pipe out)\n"
              "Gone.dat: No such file or directory (Gone out)\n"
              "NoArt.art: No such file or directory\n");
    EXPECT_EQ(index.titleCount(), 40u);
    const struct {
        finding::Query query;
        std::string found;  // list|article|title|information, a line each
    } cases[] = {
        {{"ZOE LIVE"}, "Rock|Z001|Zo\xEB live|Signed\n"},
        {{"soren"}, "Rock|!001|\xC9te|Lent to S\xF8ren\n"},
        {{"ss"}, "Rock|G001|Gross|x\n"},
        {{"\xDF"}, "Rock|G002|Gro\xDF|y\n"},
        // The information of a list whose flag says it has none is neither searched nor shown.
        {{"cafe"}, "Rock|A001|abba Gold|Caf\xE9 copy\n"},
        {{"nigh"}, "Hidden|N001|Night|\n"},
        {{"Caf\xE9", Field::Any, {}, true}, "Rock|A001|abba Gold|Caf\xE9 copy\n"},
        {{"caf\xE9", Field::Any, {}, true}, ""},
        {{"music", Field::Type}, "Rock|A001|abba Gold|Caf\xE9 copy\n"},
        {{"a001", Field::Article},
         "Rock|A001|abba Gold|Caf\xE9 copy\nFilms|A001|Abbey Road|Original\n"},
        {{"a001", Field::Title}, ""},
        {{"original", Field::Information}, "Films|A001|Abbey Road|Original\n"},
        {{"abb", Field::Title, index.listNamed("FILMS")}, "Films|A001|Abbey Road|Original\n"},
        {{"lost"}, "NoArt||Lost|old\n"},
        {{"!0", Field::Article, index.listNamed("Many")}, manyFound},
        {{"o", Field::Title, 0},
         "Rock|A001|abba Gold|Caf\xE9 copy\nRock|G001|Gross|x\nRock|G002|Gro\xDF|y\n"
         "Rock|Z001|Zo\xEB live|Signed\n"},
        {{"odd c"}, "Odd|O001|Odd cr|y\n"},
        {{"sep#*"}, "Odd||Sep#*\\x|i\n"},
        {{""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.text);
        // The index of the entries the query may find finds the same.
        const finding::FindIndex few(store, c.query);
        EXPECT_EQ(few.problems().size(), index.problems().size());
        for (const finding::FindIndex* i : {&index, &few}) {
            std::string found;
            for (const finding::Hit hit : i->find(c.query)) {
                const finding::FoundEntry e = i->entry(hit);
                found.append(e.list).append("|").append(e.article).append("|").append(e.title);
                found.append("|").append(e.information).append("\n");
            }
            EXPECT_EQ(found, c.found);
        }
    }
}

}  // namespace
