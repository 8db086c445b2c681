// export, import and find from the command line, on files in a temporary data folder.
#include "app/command_tasks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <tuple>
#include <utility>

#include "app/command_line.h"
#include "bench/catalogue_maker.h"
#include "catalogue/entry_rules.h"
#include "catalogue/folder_lock.h"
#include "catalogue/list_import.h"
#include "catalogue/records.h"
#include "tests/export/export_fixture.h"
#include "tests/support/faulty_sys.h"

namespace {

constexpr std::size_t npos = std::string::npos;

struct Outcome {
    int status;
    std::string out, err;
};

// `pemla ARGS` on the catalogue in `folder`, as main() runs a command once the folder is open.
Outcome run(const std::string& folder, std::vector<std::string> args,
            catalogue::Sys& sys = catalogue::realSys()) {
    args.insert(args.begin(), "pemla");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const app::CommandLine line = app::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::ostringstream out, err;
    using Action = app::CommandLine::Action;
    if (line.action == Action::Error) return {2, "", line.output};
    const int status = line.action == Action::Find ? app::findCommand(line, folder, out, err, sys)
                       : line.action == Action::Export
                           ? app::exportCommand(line, folder, out, err, sys)
                           : app::importCommand(line, folder, out, err, sys);
    return {status, out.str(), err.str()};
}

// Entries with their article numbers: the entry file and the article file they make.
using Rows = std::vector<std::pair<catalogue::Entry, std::string>>;
std::string entries(const Rows& rows) {
    std::string text;
    for (const auto& [entry, number] : rows) text += catalogue::entryLines(entry);
    return text;
}
std::string articles(const Rows& rows) {
    std::string text;
    for (const auto& [entry, number] : rows) text += catalogue::articleLine(entry.title, number);
    return text;
}

// "Rock" holds "Abba Gold"; its letter Q has handed out every number.
class Commands : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.put("pemla.dat", "Rock\r\n");
        folder.putList("Rock", entries(kRock), articles(kRock), kRockArn);
    }
    // The import after its dry run, which writes nothing and foretells the import's status, the
    // lines it refuses and the article numbers it hands out.
    Outcome import(const std::string& list, const std::string& csv,
                   std::vector<std::string> args = {}) {
        folder.put("in.csv", csv);
        args.insert(args.begin(), {"import", list, folder.file("in.csv"), "--dry-run"});
        test_support::Files before = test_support::snapshot(folder.path());
        dry = run(folder.path(), args);
        EXPECT_EQ(test_support::snapshot(folder.path()), before);
        args.erase(args.begin() + 3);
        const Outcome r = run(folder.path(), args);
        std::string foretold, numbers, done;
        const std::string refused = "pemla: " + folder.file("in.csv") + " ";
        std::istringstream lines(dry.out + r.err);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t from = line.starts_with(refused) ? refused.size() : 0;
            const std::size_t added = line.find(": added as ");
            if (line.compare(from, 5, "line ") != 0) continue;
            (from > 0        ? done
             : added == npos ? foretold
                             : numbers) +=
                (added == npos ? line.substr(from, line.find(':', from) - from)
                               : line.substr(added + 11)) +
                " ";
        }
        for (const auto& [name, text] : test_support::snapshot(folder.path())) {
            const std::string art = name.ends_with(".art") ? text.substr(before[name].size()) : "";
            for (std::size_t end = art.find('\r'); end != npos; end = art.find('\r', end + 1)) {
                done += art.substr(end - 4, 4) + " ";
            }
        }
        EXPECT_EQ(std::pair(dry.status, foretold + numbers), std::pair(r.status, done)) << dry.out;
        return r;
    }

    Outcome dry;  // the last import's dry run
    const Rows kRock = {{{"Abba Gold", "Music CD", "1", "Original"}, "A001"}};
    const std::string kRockArn = "A#002\r\nQ#000\r\n";
    test_support::TempFolder folder;
};

TEST_F(Commands, ImportAddsEachRowAsAddWouldOrSaysWhyNot) {
    const std::string marks =
        "cannot hold a line break: the list's files use it to mark their records.";
    const struct {
        std::string csv;
        int status;
        Rows added;
        std::string counter;               // after "A#002", "Q#000"
        std::vector<std::string> refused;  // "line: reason"
    } cases[] = {
        // A byte order mark, columns by name in any case, LF line ends, a field of 17 bytes, a
        // row short of the discs column after one that has it.
        {"\xEF\xBB\xBFTITLE,Extra,Discs\nZoot suit riot 17,x,3\nShort row,y\nBass,y,<||\n\n",
         3,
         {{{"Zoot suit riot 17", "", "3", ""}, "Z001"}, {{"Short row", "", "", ""}, "S001"}},
         "Z#002\r\nS#002\r\n",
         {"4: The number of discs cannot hold \"<||\": the list's files use it to mark their "
          "records."}},
        // Latin-1, and titles alike but for the case of accented letters, short and past the
        // sixteenth byte.
        {"title\r\nCaf\xE9\r\n\xC9t\xE9\r\n\xE9T\xC9\r\nLive at the Caf\xE9 Royal\r\n"
         "LIVE AT THE CAF\xC9 ROYAL\r\n",
         3,
         {{{"Caf\xE9", "", "", ""}, "C001"},
          {{"\xC9t\xE9", "", "", ""}, "!001"},
          {{"Live at the Caf\xE9 Royal", "", "", ""}, "L001"}},
         "C#002\r\n!#002\r\nL#002\r\n",
         {"4: " + std::string(catalogue::kDuplicateTitle),
          "6: " + std::string(catalogue::kDuplicateTitle)}},
        {"title,type\r\nabba "
         "gold,x\r\n\"two\r\nlines\",y\r\nbad<|?,z\r\n\xE2\x82\xAC,u\r\n,empty\r\n"
         "New,ok\r\nNEW,dup\r\nQueen,q\r\n\"open,\r\n",
         3,
         {{{"New", "ok", "", ""}, "N001"}},
         "N#002\r\n",
         {"2: " + std::string(catalogue::kDuplicateTitle), "3: The title " + marks,
          "5: The title cannot hold \"<|?\": the list's files use it to mark their records.",
          "6: The title holds the character U+20AC, which the list's files cannot store (they "
          "hold Latin-1 only).",
          "7: Please type a title first.", "9: " + std::string(catalogue::kDuplicateTitle),
          "10: Every article number of the letter Q (Q001 to Q999) has been handed out in this "
          "list, so no other title that files under this letter can be stored in it.",
          "11: A quoted field is not closed before the file ends."}},
        // Only refused rows: nothing written.
        {"title\r\nAbba Gold\r\n", 1, {}, "", {"2: " + std::string(catalogue::kDuplicateTitle)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        SetUp();
        const Outcome r = import("rock", c.csv);
        EXPECT_EQ(r.status, c.status);
        Rows rock = kRock;
        rock.insert(rock.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(folder.get("Rock.dat") + folder.get("Rock.art") + folder.get("Rock.arn"),
                  entries(rock) + articles(rock) + kRockArn + c.counter);
        std::string err;
        for (const std::string& refused : c.refused) {
            err += "pemla: " + folder.file("in.csv") + " line " + refused + "\n";
        }
        EXPECT_EQ(r.err, err);
        EXPECT_TRUE(r.out.ends_with(
            "\n" + std::to_string(c.added.size()) + (c.added.size() == 1 ? " row" : " rows") +
            " added to the list \"Rock\", " + std::to_string(c.refused.size()) + " refused.\n"))
            << r.out;
    }
    EXPECT_EQ(folder.listing(),
              "Rock.arn\nRock.art\nRock.dat\nRock.inf\nin.csv\npemla.dat\npemla.lock\n");
}

// The files of a new list with the rows of a UTF-8 file are the round trip's below.
TEST_F(Commands, ImportCreatesAMissingListWithExactlyItsRowsOrRefusesTheWholeFile) {
    const struct {
        std::string list, csv, err;
    } refusals[] = {
        {"Blues", "", "The file holds no header row."},
        {"Blues", "title\r\n,\r\n", ""},  // every row refused: no list is made for none
        {"type", "title\r\nx\r\n",
         "The list \"type\" cannot be created: A list with that name already exist!"},
        {"Sal\xC3\xA9", "title\r\n\xC3\xA9t\xC3\xA9\r\n", ""},  // a UTF-8 name is stored as Latin-1
    };
    for (const auto& c : refusals) {
        const Outcome r = import(c.list, c.csv);
        if (c.err.empty()) continue;
        EXPECT_EQ(std::pair(r.status, r.err), std::pair(1, "pemla: " + c.err + "\n"));
    }
    EXPECT_EQ(folder.get("pemla.dat"), "Rock\r\nSal\xE9\r\n");
    EXPECT_EQ(folder.get(catalogue::articleFile("Sal\xE9")), "\xE9t\xE9#*\\!001\r\n");
    for (const char* list : {"Blues", "type"}) EXPECT_FALSE(folder.has(catalogue::entryFile(list)));
}

TEST_F(Commands, ImportStopsAtTheListsCap) {
    bench::writeList(folder.path(), "Rock", catalogue::kMaxEntries - 1);
    const std::string full = folder.get("Rock.dat");
    const Outcome r = import("Rock", "title\r\nLast\r\nOne more\r\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "pemla: " + folder.file("in.csv") + " line 3: " + catalogue::kListFull + "\n");
    EXPECT_EQ(folder.get("Rock.dat"), full + "<|?Last\r\n<|'\r\n<||\r\n<|*\r\n");
}

std::string utf16le(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
    return bytes;
}

// Files as other programs save them, each imported into Rock without and with a map: the entries
// added after Abba Gold, and what standard output or error says in part.
TEST_F(Commands, ImportTakesWhatOtherProgramsSave) {
    const std::string records =
        "Catalog#,Artist,Title,Label,Format,Rating,Released,release_id,CollectionFolder,"
        "Date Added,Collection Media Condition,Collection Sleeve Condition,Collection Notes\r\n"
        ",Radiohead,OK Computer,Parlophone,\"LP, Album\",,1997,1,Rock,2020-01-01,M,M,Gatefold\r\n"
        "7-12,The Beatles,Help!,Parlophone,\"7\"\", EP\",,1965,2,Rock,2020-01-02,,,\r\n";
    const std::string semicolons =
        "Name;Medium;Qty;Comments;Price \xC2\xA3\r\nCaf\xE9 del Mar;CD;2;\x80 "
        "5\r\nZo\xEB;LP;1;ok\x9D\r\n";
    const std::string utf16 = utf16le(
        u"\uFEFFTitle\tFormat\tNotes\t\u2116\r\n"
        u"\u00C9t\u00E9\tCD\tlive \u0080\r\n\U0010FFFF\tLP\t\r\n");
    const std::string unknown =
        "Artist,Album,Year\r\nRadiohead,OK Computer,1997\r\nA,abba gold,1\r\nB,ok computer,2\r\n";
    const std::string bigEndian("\xFE\xFF\0t\0i\0t\0l\0e\0\n\0X\xD8", 17);
    const std::string columns = "The file's columns are \"Artist\", \"Album\", \"Year\"";
    using E = catalogue::Entry;
    const struct {
        const std::string& csv;
        std::vector<std::string> options;
        int status;
        std::vector<E> added;
        std::string said;
    } cases[] = {
        {records,
         {},
         0,
         {{"OK Computer", "LP, Album", "", "Gatefold"}, {"Help!", "7\", EP", "", ""}},
         "read as UTF-8, fields separated by commas\ntitle: column \"Title\"\ntype: column "
         "\"Format\"\ndiscs: left empty (no column \"discs\", \"disc count\", \"number of discs\", "
         "\"qty\", \"quantity\")\ninformation: column \"Collection Notes\"\ncolumns not used: "
         "\"Catalog#\", \"Artist\", \"Label\", \"Rating\", \"Released\", \"release_id\", "
         "\"CollectionFolder\", \"Date Added\", \"Collection Media Condition\", \"Collection "
         "Sleeve Condition\"\n2 rows added"},
        {records,
         {"--map", "title={Artist} - {Title}", "--map", "type={{{format}}}", "--map",
          "information={Label} {Catalog#} {Collection Notes}"},
         0,
         {{"Radiohead - OK Computer", "{LP, Album}", "", "Parlophone Gatefold"},
          {"The Beatles - Help!", "{7\", EP}", "", "Parlophone 7-12"}},
         "information: template \"{Label} {Catalog#} {Collection Notes}\""},
        {semicolons,
         {},
         3,
         {{"Zo\xEB", "LP", "1", "ok\x9D"}},
         "line 2: The information holds the character U+20AC"},
        {semicolons,
         {"--map", "information=", "--delimiter", ";"},
         0,
         {{"Caf\xE9 del Mar", "CD", "2", ""}, {"Zo\xEB", "LP", "1", ""}},
         "read as Windows-1252, fields separated by semicolons\ntitle: column \"Name\"\ntype: "
         "column \"Medium\"\ndiscs: column \"Qty\"\ninformation: left empty (--map information=)\n"
         // A column's name reads as the file does, though its bytes could pass for UTF-8.
         "columns not used: \"Comments\", \"Price \xC3\x82\xC2\xA3\"\n"},
        {utf16,
         {},
         3,
         {{"\xC9t\xE9", "CD", "", "live \x80"}},
         "line 3: The title holds the character U+10FFFF"},
        // A column a template takes is no other field's synonym.
        {utf16,
         {"--map", "title={Title} ({Format})"},
         3,
         {{"\xC9t\xE9 (CD)", "", "", "live \x80"}},
         "read as UTF-16 LE (with a byte order mark), fields separated by tabs\n"
         "title: template \"{Title} ({Format})\"\n"
         "type: left empty (no column \"type\", \"format\", \"media\", \"medium\")\n"
         "discs: left empty (no column \"discs\", \"disc count\", \"number of discs\", \"qty\", "
         "\"quantity\")\n"
         // A column's name with a character of three UTF-8 bytes.
         "information: column \"Notes\"\ncolumns not used: \"\xE2\x84\x96\"\n"},
        {unknown, {}, 1, {}, "names no \"title\" column. " + columns + "; say which column"},
        {unknown,
         {"--map", "title=album", "--map", "information={Artist}, {Year}"},
         3,
         {{"OK Computer", "", "", "Radiohead, 1997"}},
         "columns not used: none\nline 2: added as O001\nline 3: duplicate of a title already in "
         "the list\nline 4: duplicate of line 2\nDry run, nothing written: 1 row would be added to "
         "the list \"Rock\", 2 refused (2 duplicates).\n"},
        {unknown,
         {"--map", "title={Albun}"},
         2,
         {},
         "names the column {Albun}, which the file does not have. " + columns + ".\n"},
        {bigEndian, {}, 1, {}, "is not UTF-16 BE text: the character at byte 16 is cut off"},
        {unknown,
         {"--map", "type=Format"},
         2,
         {},
         "The type \"Format\" names no column of the file."},
        {unknown, {"--map", "title={Album} \xE2\x82\xAC"}, 2, {}, "holds the character U+20AC"},
        {unknown, {"--map", "title={Album"}, 2, {}, "a \"{\" that no \"}\" closes"},
        {unknown, {"--map", "type=}"}, 2, {}, "a \"}\" that closes no \"{\""},
        {unknown,
         {"--map", "title=Album", "--map", "title=Year"},
         2,
         {},
         "--map gives the title twice."},
        {unknown, {"--map", "artist=Artist"}, 2, {}, "--map takes FIELD=TEMPLATE"},
        {unknown, {"--delimiter", "\""}, 2, {}, "--delimiter takes one character (or tab)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        SetUp();
        const Outcome r = import("Rock", c.csv, c.options);
        EXPECT_EQ(r.status, c.status);
        std::string added = entries(kRock);
        for (const E& e : c.added) added += catalogue::entryLines(e);
        EXPECT_EQ(folder.get("Rock.dat"), added);
        EXPECT_NE((dry.out + r.out + r.err).find(c.said), npos) << dry.out << r.out << r.err;
    }
}

// Rock's titles with commas, quotes and accents go out as UTF-8 CSV in the list's order and come
// back in that order into a new list with the information column, with new numbers.
TEST_F(Commands, CsvRoundTrip) {
    const Rows rock = {kRock[0],
                       {{"Zoo, \"live\"", "LP", "2", "x"}, "Z001"},
                       {{"\xE9t\xE9", "CD", "1", " na\xEFve "}, "!001"}};
    folder.put("Rock.dat", entries(rock));
    folder.put("Rock.art", articles(rock));
    const std::string csv =
        "title,type,discs,information,article number\r\n"
        "Abba Gold,Music CD,1,Original,A001\r\n"
        "\"Zoo, \"\"live\"\"\",LP,2,x,Z001\r\n"
        "\xC3\xA9t\xC3\xA9,CD,1,\" na\xC3\xAFve \",!001\r\n";
    Outcome r = run(folder.path(), {"export", "Rock", "--csv"});
    EXPECT_EQ(std::pair(r.status, r.out), std::pair(0, csv)) << r.err;
    r = run(folder.path(), {"export", "--csv", "Rock", "--output", folder.file("rock.csv")});
    EXPECT_EQ(std::pair(r.status, folder.get("rock.csv")), std::pair(0, csv)) << r.err;
    r = run(folder.path(), {"import", "Copy", folder.file("rock.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with("\n3 rows added to the list \"Copy\" (a new list), 0 refused.\n"));
    EXPECT_EQ(folder.get("Copy.dat") + folder.get("Copy.art"), entries(rock) + articles(rock));
    EXPECT_EQ(folder.get("Copy.arn") + folder.get("Copy.inf"),
              "A#002\r\nZ#002\r\n!#002\r\n 1 \r\n");
}

TEST_F(Commands, RefusalsNameWhatFailed) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"export", "Nope"},
         "There is no list \"Nope\" in the data folder \"" + folder.path() + "\"."},
        {{"export", "Rock", "--output", folder.file("no/r.txt")},
         "The file \"" + folder.file("no/r.txt") +
             "\" could not be written: No such file or directory."},
        {{"export", "Rock", "--csv"},
         "The file \"Rock.art\" could not be used: No such file or directory."},
    };
    std::filesystem::remove(folder.file("Rock.art"));
    for (const auto& c : cases) {
        const Outcome r = run(folder.path(), c.args);
        EXPECT_EQ(std::tuple(r.status, r.err, r.out), std::tuple(1, "pemla: " + c.err + "\n", ""));
    }
}

// find answers as grep does: 0 when something matched, 1 when nothing did, 2 on an error. A
// list that cannot be read is named and the others searched.
TEST_F(Commands, FindPrintsTheMatchingEntries) {
    folder.put("pemla.dat", "Rock\r\nGone\r\n");
    const Rows rock = {{{"Caf\xE9", "CD", "2", "Original"}, "C001"}};
    folder.putList("Rock", entries(rock), articles(rock));
    const std::string gone =
        "pemla: The file \"Gone.dat\" could not be read: No such file or directory; the list "
        "\"Gone\" was not searched.\n";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out = {}, err = {};  // err: what standard error starts with
    } cases[] = {
        {{"find", "\xC3\x89"}, 0, "Rock\tC001\tCaf\xC3\xA9\tCD\t2\tOriginal\n", gone},  // É
        {{"find", "CAF\xC3\xA9", "--exact"}, 1, "", gone},
        {{"find", "C001", "--list", "rock", "--field", "article", "--csv"},
         0,
         "list,title,type,discs,information,article "
         "number\r\nRock,Caf\xC3\xA9,CD,2,Original,C001\r\n"},
        {{"find", "x", "--list", "Jazz"}, 2, "", "pemla: There is no list \"Jazz\" in the data"},
        {{"find", "\xE2\x82\xAC"}, 2, "", "pemla: The text holds the character U+20AC, which"},
        {{"find", "x", "--field", "disc"}, 2, "", "pemla: --field takes any, title, type"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(folder.path(), c.args);
        EXPECT_EQ(std::tuple(r.status, r.out, r.err.substr(0, c.err.size())),
                  std::tuple(c.status, c.out, c.err));
    }
}

// Hostile input at the command line's edges: each case is refused with its message, or written
// as stored, and the data folder holds the same bytes afterwards, its lock file included. The
// real program runs where real descriptors matter; every run is bounded in time, so that one
// that waits fails instead.
TEST_F(Commands, HostileInputLeavesTheFolderAsItWas) {
    using test_support::SysCall;
    test_support::TempFolder outside;
    const std::string fifo = outside.file("fifo"), big = outside.file("big.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    outside.put("big.csv", "title\r\n");
    std::filesystem::resize_file(big, catalogue::kMaxCsvBytes + 1);
    outside.put("new.csv", "title\r\nNew\r\n");
    outside.put("header.csv", "title\r\n");
    outside.put("dup.csv", "title\r\nAbba Gold\r\n");
    // A file of exactly the largest size is read: its one row is refused as a duplicate.
    std::string exact = "title\r\nAbba Gold\r\n";
    while (exact.size() < catalogue::kMaxCsvBytes) exact += "\r\n";
    outside.put("exact.csv", exact);
    std::filesystem::create_directory_symlink(folder.path(), outside.file("link"));
    std::filesystem::create_hard_link(folder.file("Rock.dat"), outside.file("hard.txt"));
    // Two entries titled with one space, as Add stores them.
    const Rows twins = {{{" ", "CD", "1", "a"}, "!001"}, {{" ", "CD", "2", "b"}, "!002"}};
    folder.put("pemla.dat", "Rock\r\nTwins\r\n");
    folder.putList("Twins", entries(twins), articles(twins), "!#003\r\n");
    // The real program adds the suggestion files to a folder that lacks them.
    for (const char* name : {"type.dat", "information.dat", "pemla.lock"}) folder.put(name, "");
    const std::string notAFile = "it is a FIFO or a device, not a file.";
    const std::string ownFile = "is one of the catalogue's own files; choose another name.";
    const std::string noOutput = "pemla: Standard output could not be written.\n";
    test_support::Files before;
    // Another program adds an entry to Rock.dat while the import stages its files.
    bool appended = false;
    const auto appendMeanwhile = [&](SysCall kind, const std::string&) {
        if (kind == SysCall::Fsync && !std::exchange(appended, true)) {
            before["Rock.dat"] += "<|?Other\r\n<|'\r\n<||\r\n<|*\r\n";
            folder.put("Rock.dat", before["Rock.dat"]);
        }
        return 0;
    };
    const std::string twinsCsv =
        "title,type,discs,information,article number\r\n"
        "\" \",CD,1,a,!001\r\n\" \",CD,2,b,!002\r\n";
    const auto noSpaceForTheProbe = [](SysCall kind, const std::string& path) {
        return kind == SysCall::Open && path.ends_with(".del") ? ENOSPC : 0;
    };
    const struct {
        std::vector<std::string> args;
        std::string err;  // what standard error holds in part (nothing when empty)
        std::function<int(SysCall, const std::string&)> fault = nullptr;
        std::string shell = {};  // redirections the real program runs with, if any
        int status = 1;
        std::string out = {};  // what standard output holds, when given
    } cases[] = {
        {{"import", "Rock", "/dev/zero"}, notAFile},
        {{"import", "Rock", fifo}, notAFile},
        {{"import", "Rock", big}, "holds more than 8 MB (8388608 bytes)"},
        {{"import", "Rock", outside.file("exact.csv")}, "line 2: Title already exist"},
        {{"import", "Rock", outside.file("new.csv")},
         "\"Rock.dat\" was changed by another program while the import ran",
         appendMeanwhile},
        {{"import", "Blues", outside.file("new.csv")},
         "could not be used: No space left on device. Nothing was imported.",
         noSpaceForTheProbe},
        {{"import", "Blues", outside.file("header.csv")},
         "The file holds no rows, so the list \"Blues\" was not created."},
        {{"export", "Rock", "--output", fifo}, notAFile},
        {{"export", "Rock", "--output", outside.file("link/pemla.lock")}, ownFile},
        {{"export", "Rock", "--output", outside.file("hard.txt")}, ownFile},
        {{"export", "Twins", "--csv"}, "", nullptr, "", 0, twinsCsv},
        {{"export", "Rock"}, noOutput, nullptr, ">&-"},
        {{"export", "Rock"}, noOutput, nullptr, ">/dev/full"},
        {{"import", "Rock", outside.file("header.csv")}, noOutput, nullptr, ">/dev/full"},
        {{"import", "Rock", outside.file("dup.csv")}, "", nullptr, "2>&-"},
        {{"--version"}, noOutput, nullptr, ">/dev/full"},
        {{"find", "gold"}, noOutput, nullptr, ">/dev/full", 2},
        {{"find", " ", "--list", "twins", "--field", "title"},
         "",
         nullptr,
         "",
         0,
         "Twins\t!001\t \tCD\t1\ta\nTwins\t!002\t \tCD\t2\tb\n"},
        {{"--help"}, noOutput, nullptr, ">&-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back() + " " + c.shell);
        before = test_support::snapshot(folder.path());
        Outcome r;
        if (c.shell.empty()) {
            test_support::FaultySys sys;
            sys.before = c.fault;
            ::alarm(20);  // a read that waits ends the test run instead of hanging it
            r = run(folder.path(), c.args, sys);
            ::alarm(0);
        } else {
            std::string command = "timeout 20 " PEMLA_BINARY " --data '" + folder.path() + "'";
            for (const std::string& arg : c.args) command += " '" + arg + "'";
            command += " >'" + outside.file("out") + "' 2>'" + outside.file("err") + "' " + c.shell;
            const int status = std::system(command.c_str());
            r = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, outside.get("out"),
                 outside.get("err")};
        }
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(c.err.empty() ? r.err.empty() : r.err.find(c.err) != std::string::npos)
            << r.err;
        if (!c.out.empty()) {
            EXPECT_EQ(r.out, c.out);
        }
        EXPECT_EQ(test_support::snapshot(folder.path()), before);
        EXPECT_EQ(folder.get("pemla.lock"), "");
    }
}

// A folder that a running window holds is not written: no journal finished, no row imported.
// An export there only reads (the dialog comparison below runs beside a window).
TEST_F(Commands, ImportRefusesAFolderARunningCopyHolds) {
    const catalogue::FolderLock window(folder.path());
    ASSERT_EQ(window.state(), catalogue::FolderLock::State::Held);
    folder.put("pemla.journal", "torn");
    folder.put("in.csv", "title\r\nNew\r\n");
    const std::string before = folder.listing();
    const Outcome r = run(folder.path(), {"import", "Rock", folder.file("in.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "pemla: Pemla is already running on the data folder \"" + folder.path() +
                         "\": close it first. Nothing was imported.\n");
    EXPECT_EQ(folder.listing(), before);
    EXPECT_EQ(folder.get("Rock.dat"), entries(kRock));
    EXPECT_EQ(folder.get("pemla.journal"), "torn");
}

// The command writes what the dialog writes with the same options: --html and --article-numbers
// decide those two, export.dat the others (here counter, separator lines and the last added).
TEST(CommandExport, WritesWhatTheExportDialogWrites) {
    for (const bool html : {false, true}) {
        // Text without and the page with article numbers.
        export_test::ExportFixture f;
        f.openMovies(" 0 \r\n");
        f.main.folder.put("Movies.top", "Top text\r\n");
        const auto saved = [&](bool on) {
            const char* box = on ? "1" : "0";
            f.main.folder.put("export.dat", test_support::crlf({f.out.path(), box, box, "1", "0",
                                                                "1", "1", "3", "Bottom"}));
        };
        saved(html);
        f.openDialog();
        f.main.platform.answer(ui::Answer::Ok);
        f.dialog.exportButton.click();
        const std::string written = f.out.get(html ? "Movies.html" : "Movies.TXT");
        saved(!html);  // the saved boxes say the opposite: the command's options decide
        std::vector<std::string> args = {"export", "movies"};
        if (html) args.insert(args.end(), {"--html", "--article-numbers"});
        const Outcome r = run(f.main.folder.path(), args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, written) << html;
    }
}

}  // namespace
