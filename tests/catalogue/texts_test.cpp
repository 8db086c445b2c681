// The line rule of the catalogue's files, their numbers, Latin-1 letter case, and reading CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/byte_scan.h"
#include "catalogue/csv.h"
#include "catalogue/csv_text.h"
#include "catalogue/file_names.h"
#include "catalogue/file_text.h"
#include "catalogue/latin1.h"
#include "catalogue/title_table.h"
#include "catalogue/utf8.h"

namespace catalogue {
namespace {

// The lines of `bytes` joined with '|', to compare a whole split at once.
std::string lines(std::string_view bytes) {
    std::string out;
    for (std::string_view line : splitLines(bytes)) out += std::string(line) + "|";
    return out;
}

// A lone LF is data, only one LF after a CR belongs to the line end, and the end of the file ends
// the last line; bytes pass unchanged. Read, every line ends with CR LF.
TEST(FileText, LineRuleEndsAtCrAndSkipsOneLfAndTextReadEndsEveryLineWithCrLf) {
    const std::string x20(20, 'x');
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"", "", ""},
        {"a\r\nb\r\n", "a|b|", "a\r\nb\r\n"},
        {"a\r\nb", "a|b|", "a\r\nb\r\n"},
        {"a\rb", "a|b|", "a\r\nb\r\n"},
        {"x\r\r\ny", "x||y|", "x\r\n\r\ny\r\n"},
        {"\r\n\r\n", "||", "\r\n\r\n"},
        {"\r", "|", "\r\n"},
        {"a\nb", "a\nb|", "a\nb\r\n"},
        {"a\r\n\nb", "a|\nb|", "a\r\n\nb\r\n"},
        {"a\n\rb\n\r\n", "a\n|b\n|", "a\n\r\nb\n\r\n"},  // a lone CR after an LF
        {"\xE9t\xE9\r\n", "\xE9t\xE9|", "\xE9t\xE9\r\n"},
        // A lone CR deep in a long text, and one just before the last CR LF.
        {x20 + "\r" + x20 + "\r\n", x20 + "|" + x20 + "|", x20 + "\r\n" + x20 + "\r\n"},
        {x20 + x20 + "\r\r\n", x20 + x20 + "||", x20 + x20 + "\r\n\r\n"}};
    for (const auto& [bytes, split, read] : cases) {
        EXPECT_EQ(lines(bytes), split) << bytes;
        EXPECT_EQ(toFileText(bytes), read) << bytes;
    }
    EXPECT_EQ(forWriting(""), "");
    EXPECT_EQ(forWriting("a"), "a\r\n");
    EXPECT_EQ(forWriting("a\r\nb"), "a\r\nb\r\n");
    EXPECT_EQ(forWriting("a\r\n\r\n"), "a\r\n\r\n");  // an existing empty line stays, none added
}

TEST(FileText, NumbersReadAndWritten) {
    EXPECT_EQ(firstNumber(" 1 "), 1);
    EXPECT_EQ(firstNumber(" 0 \r\n"), 0);
    EXPECT_EQ(firstNumber("-3"), -3);
    EXPECT_EQ(firstNumber("+5"), 5);
    EXPECT_EQ(firstNumber("\t12abc"), 12);
    EXPECT_EQ(firstNumber(std::to_string(LONG_MAX)), LONG_MAX);
    for (std::string bad : {"", "   ", "abc", "- 3", "\r\n1", "99999999999999999999"}) {
        EXPECT_EQ(firstNumber(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(firstNumber(std::to_string(LONG_MAX) + "0"), std::nullopt);
    EXPECT_EQ(leadingNumber("  7 x"), 7);
    EXPECT_EQ(leadingNumber("x7"), 0);

    EXPECT_EQ(fileNumber(1) + fileNumber(0) + fileNumber(-3), " 1  0 -3 ");
    EXPECT_EQ(labelNumber(32767) + labelNumber(0) + labelNumber(-3), " 32767 0-3");

    // Decimals, as the export settings and the last-added amount hold them: value, whether any
    // digit was read, where the reading stopped.
    const struct {
        const char* text;
        double value;
        bool digits;
        std::size_t end;
    } decimals[] = {{"-1.95x", -1.95, true, 5}, {"+29", 29, true, 3}, {".5", 0.5, true, 2},
                    {"3.", 3, true, 2},         {"-", 0, false, 1},   {"x1", 0, false, 0}};
    for (const auto& d : decimals) {
        const Decimal read = readDecimal(d.text);
        EXPECT_DOUBLE_EQ(read.value, d.value) << d.text;
        EXPECT_EQ(read.digits, d.digits) << d.text;
        EXPECT_EQ(read.end, d.end) << d.text;
    }
}

constexpr auto npos = std::string_view::npos;

TEST(FileNames, EveryLatin1NameHasOneUtf8NameAndOnlyThoseDecode) {
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(latin1Name(fileSystemName(all)), all);
    // Overlong, beyond Latin-1, cut short, a stray continuation byte: shown as the bytes.
    for (const std::string bytes :
         {"\xC1\x81", "\xD0\x94", "\xE2\x82\xAC", "a\xC3", "\xC3(", "\xA9"})
        EXPECT_EQ(shownName(bytes), bytes);
}

// A character the list's files cannot hold is named by its code point, four-byte ones of both ends
// of their lead bytes included.
// (Converting, and naming a three-byte one, are the import's and the CSV round trip's.)
TEST(Utf8, NamesFourByteCharactersOutsideLatin1) {
    for (const auto& [bytes, code] :
         {std::pair{"\xF4\x8F\xBF\xBF", 0x10FFFF}, {"\xF0\x9F\x8E\xB5", 0x1F3B5}}) {
        char32_t outside = 0;
        EXPECT_FALSE(utf8ToLatin1(bytes, &outside));
        EXPECT_EQ(outside, static_cast<char32_t>(code));
    }
}

TEST(Latin1, FoldsAsciiAndAccentedLettersOnly) {
    EXPECT_TRUE(equalsIgnoreCase("Star Wars", "sTAR wARS"));
    EXPECT_TRUE(equalsIgnoreCase("\xC9t\xC9", "\xE9T\xE9"));  // ÉtÉ / éTé
    EXPECT_TRUE(equalsIgnoreCase("\xC0\xDE", "\xE0\xFE"));  // À Þ / à þ, the ends of the range
    EXPECT_TRUE(equalsIgnoreCase("", ""));
    // × ÷ are no letter pair, ß ÿ have no capital here, @ ` and [ { are 0x20 apart but no letters.
    for (auto [a, b] :
         {std::pair{"\xD7", "\xF7"}, {"\xDF", "\xFF"}, {"@", "`"}, {"[", "{"}, {"abc", "abcD"}}) {
        EXPECT_FALSE(equalsIgnoreCase(a, b)) << a << " " << b;
    }
    EXPECT_EQ(upperByte('a'), 'A');
    EXPECT_EQ(upperByte(0xE0), 0xC0);
    EXPECT_EQ(upperByte(0xFE), 0xDE);
    for (int same : {0xFF, 0xF7, 0xDF, 0xC9, 0x7B, 0x60}) EXPECT_EQ(upperByte(same), same) << same;
}

TEST(Latin1, FindIgnoreCase) {
    EXPECT_EQ(findIgnoreCase("x <|?CAF\xC9\r", "<|?caf\xE9\r"), 2u);
    EXPECT_EQ(findIgnoreCase("abcABC", "abc", 1), 3u);
    EXPECT_EQ(findIgnoreCase("abc", "ABC", 3), npos);
    EXPECT_EQ(findIgnoreCase("abc", "", 2), 2u);
    EXPECT_EQ(findIgnoreCase("abc", "a", 4), npos);
    EXPECT_EQ(findIgnoreCase("\xD7\xF7", "\xF7\xF7"), npos);
    EXPECT_EQ(findIgnoreCase("ab", "abc"), npos);
    // A long text of near misses still finds the one real occurrence at its end.
    EXPECT_EQ(findIgnoreCase(std::string(100000, 'a') + "aAB", "AAB"), 100000u);
}

// A long list box's items: sorted by their leading bytes' digits, then moved one at a time and
// packed once most of their buffer is texts taken out; always the order one sort would give.
TEST(Latin1, ItemsStayInOrderThroughInsertsAndRemovals) {
    std::vector<std::string> texts;
    for (unsigned n = 0; n < 3000; ++n) {
        const unsigned m = n * 2654435761u;
        std::string text = std::to_string(m % 977) + (m & 1 ? "\xC9t\xE9 " : "\xE9T\xC9 ");
        text.insert(m % 3, m & 2 ? "Road " : "ROAD ");
        texts.push_back(text + (m & 4 ? "" : std::to_string(n)));
    }
    // Equal texts, and texts that part only past their 64th byte, keep the order they had; so do
    // long runs of texts equal but for letter case, short and long, and texts holding NULs.
    texts.insert(texts.end(), {texts[5], texts[7], std::string(70, 'x') + "b", texts[5],
                               std::string(70, 'X') + "a", std::string(70, 'x') + "a",
                               std::string("ab\0", 3), "ab", std::string("ab\0\0", 4)});
    for (unsigned n = 0; n < 600; ++n) {
        const unsigned m = n * 2654435761u;
        std::string text = n % 3 == 0   ? "music cd \xE9t\xE9"
                           : n % 3 == 1 ? "an album title longer than 24 bytes"
                                        : (n % 2 ? "12345678" : "1234567890abcdef") +
                                              std::string("ab").substr(m % 3);
        for (std::size_t b = n % 3 == 1 ? 24 : 0; b < text.size(); ++b) {
            if ((m >> (b % 29)) & 1) text[b] = static_cast<char>(upperByte(text[b]));
        }
        texts.push_back(text);
    }
    for (const bool descending : {false, true}) {
        std::vector<std::size_t> order(texts.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return descending ? itemLess(texts[b], texts[a]) : itemLess(texts[a], texts[b]);
        });
        EXPECT_EQ(list_order::sortedOrder({texts.begin(), texts.end()}, descending), order);
    }
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    list_order::Items items(texts);
    std::sort(texts.begin(), texts.end(), itemLess);
    ASSERT_EQ(items.strings(), texts);
    for (std::size_t i = 0; i < 2500; ++i) {
        const std::string gone = texts[(i * 7919) % texts.size()];
        std::erase(texts, gone);
        EXPECT_NE(items.remove(gone), list_order::Items::npos) << gone;
    }
    EXPECT_EQ(items.remove("not there"), list_order::Items::npos);
    for (const std::string added : {"0", "road", "ROAD", "\xFF", "Road 5"}) {
        texts.insert(std::upper_bound(texts.begin(), texts.end(), added, itemLess), added);
        EXPECT_EQ(items[items.insert(added)], added);
    }
    EXPECT_EQ(items.strings(), texts);
    EXPECT_THROW(items.at(items.size()), std::out_of_range);
}

// Every scan and the title hash find on random texts what their byte-by-byte versions find,
// from and to any offset: texts of a few bytes drawn from the delimiters, capitals, small and
// high letters, and long runs of one delimiter, which fill the counters of countOf().
TEST(ByteScan, ScansAndHashMatchTheirByteByByteVersions) {
    std::mt19937 random(7);
    const std::string alphabet = "\r\n,\"#<>&xX\xC9\xE9\xD7\xF7 @`\xDF\xFF";
    // Folding each byte to itself, and each from 0xC0 up to an x as accents are folded.
    std::array<unsigned char, 256> same{}, accents = list_order::kFoldTable;
    for (std::size_t c = 0; c < same.size(); ++c) same[c] = static_cast<unsigned char>(c);
    std::fill(accents.begin() + 0xC0, accents.end(), 'x');
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = round < 4 ? 4500 + 1000 * round : random() % 200;
        std::string text(size, '\r');
        if (round >= 4) {
            for (char& c : text) c = alphabet[random() % alphabet.size()];
        }
        // Some texts are lines that end in CR LF but for one CR, so that the scans pass blocks.
        if (round % 3 == 1) {
            for (std::size_t at = 0; at < size; ++at)
                text[at] = at % 7 == 5 ? '\r' : "\n-"[at % 7 != 6];
            if (size > 0) text[random() % size] = '\r';
        }
        for (std::size_t from = 0; from <= size; from += 1 + random() % 7) {
            const std::size_t to = from + random() % (size - from + 1);
            SCOPED_TRACE(testing::Message() << round << ": " << from << ".." << to);
            ASSERT_EQ((findAnyOf<'"', '\r', '\n'>(text, from)),
                      (reference::findAnyOf<'"', '\r', '\n'>(text, from)));
            ASSERT_EQ((findAnyOf<'&', '<', '>'>(text, from)),
                      (reference::findAnyOf<'&', '<', '>'>(text, from)));
            ASSERT_EQ(findHighByte(text, from), reference::findHighByte(text, from));
            ASSERT_EQ(findBareCr(text, from), reference::findBareCr(text, from));
            ASSERT_EQ(countOf<'\r'>(text, from, to), reference::countOf<'\r'>(text, from, to));
            const std::string_view part = std::string_view(text).substr(from, to - from);
            ASSERT_EQ(titleHash(part), titleHashReference(part));
            // A needle folded from the text itself, or from bytes that fold alike only by the
            // rule the scan's filter takes (@ and ` differ by the small-letter bit, as ß and ÿ).
            std::string needle(part.substr(0, 1 + random() % 6));
            if (random() % 3 == 0) {
                for (char& c : needle) c = "`@\xDF\xFFxX"[random() % 6];
            }
            for (const auto& fold : {list_order::kFoldTable, same, accents}) {
                for (char& c : needle) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
                ASSERT_EQ(findFolded(text, needle, fold, from),
                          reference::findFolded(text, needle, fold, from))
                    << needle;
            }
        }
    }
    // Titles equal ignoring Latin-1 case hash alike; the hash still tells most others apart.
    EXPECT_EQ(titleHash("Stra\xDF"
                        "e \xC9T\xC9 1999 and more"),
              titleHash("stra\xDF"
                        "E \xE9t\xE9 1999 AND MORE"));
    EXPECT_NE(titleHash("Summer 1999"), titleHash("Summer 1998"));
    EXPECT_NE(titleHash("Summer"), titleHash("Summer "));
}

// Each record as "line:field|field|...", "!" after it when a quoted field stays open; then the
// record's own text. Fields that had to be unquoted stay whole beside each other; a delimiter is
// found at any offset of a sixteen-byte block.
TEST(Csv, ReaderGivesEveryFieldAndTheLineItStartsOn) {
    const struct {
        std::string text, records;
    } cases[] = {
        {"a,\"b\"\"c\"x,\"d\"\"\"\"\",\"e,f\"\r\n\r\n\n1234567,123456789\rq\r",
         "1:a|b\"cx|d\"\"|e,f <a,\"b\"\"c\"x,\"d\"\"\"\"\",\"e,f\"> 4:1234567|123456789 "
         "<1234567,123456789> 5:q <q> "},
        {"\"two\r\nlines\rthree\",z\n,\n\"open,\r\nend",
         "1:two\r\nlines\rthree|z <\"two\r\nlines\rthree\",z> 4:| <,> 5:open,\r\nend! "
         "<\"open,\r\nend> "},
    };
    for (const auto& c : cases) {
        std::string records;
        for (CsvReader reader(c.text); reader.next();) {
            records += std::to_string(reader.line()) + ":";
            for (std::size_t i = 0; i < reader.fields().size(); ++i) {
                records += std::string(i > 0 ? "|" : "") + std::string(reader.fields()[i]);
            }
            records += std::string(reader.unclosedQuote() ? "!" : "") + " <" +
                       std::string(reader.raw()) + "> ";
        }
        EXPECT_EQ(records, c.records);
    }
    // A reader looks at its own text only: a quote just past its end starts no field, and a
    // field ends with the text whatever the delimiter. An empty text has no record and no quote
    // left open.
    const std::string longer = "a,\"b\"";
    CsvReader cut(std::string_view(longer).substr(0, 2));
    EXPECT_TRUE(cut.next() && cut.fields().size() == 2 && cut.fields()[1].empty() &&
                !cut.unclosedQuote());
    const std::string piped = "a|bc|d";
    CsvReader cutPiped(std::string_view(piped).substr(0, 3), '|');
    EXPECT_TRUE(cutPiped.next() && cutPiped.fields().size() == 2 && cutPiped.fields()[1] == "b");
    CsvReader empty("");
    EXPECT_FALSE(empty.next() || empty.unclosedQuote());
    // A field is quoted when it holds a delimiter, a quote or a line end, or a space at either
    // end that a reader would otherwise trim.
    EXPECT_EQ(csvField(" a") + csvField("b ") + csvField("c d") + csvField("e\"f"),
              "\" a\"\"b \"c d\"e\"\"f\"");
}

// The delimiter is the one the header holds most of outside quotes; a tie goes to the comma, then
// to the semicolon.
TEST(Csv, DelimiterIsTheHeadersMostUsed) {
    for (const auto& [header, delimiter] : {std::pair{"a,b\tc", ','},
                                            {"a\tb\tc,d", '\t'},
                                            {"a;b,c", ','},
                                            {"a;b\tc", ';'},
                                            {"a;b;c,d\te", ';'},
                                            {"\r\n\"a;b\"\tc\r\nd;e;f", '\t'},
                                            {"abc", ','}}) {
        EXPECT_EQ(findDelimiter(header), delimiter) << header;
    }
}

}  // namespace
}  // namespace catalogue
