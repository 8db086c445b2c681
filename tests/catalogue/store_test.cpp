#include "catalogue/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/catalogue_error.h"
#include "catalogue/folder_lock.h"
#include "catalogue/journal.h"
#include "tests/support/faulty_sys.h"
#include "tests/support/temp_folder.h"

namespace catalogue {
namespace {

using namespace test_support;  // folders and failing system calls

// Runs `f`, expecting a CatalogueError for `file` with the OS reason of `errnum`.
template <typename F>
void expectError(F f, const std::string& file, int errnum) {
    try {
        f();
        ADD_FAILURE() << "no error for " << file;
    } catch (const CatalogueError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.reason(), std::strerror(errnum));
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
    }
}

struct StoreTest : ::testing::Test {
    TempFolder folder;
    Store store{folder.path()};
};

TEST_F(StoreTest, ReadsAndNamesTheFileAndReasonOfAFailedRead) {
    folder.put("Rock.dat", "<|?A\r\n<|'CD\rlone\nLF\r\n");
    folder.put("Rock.inf", " 1 \r\n");
    EXPECT_EQ(store.readText("Rock.dat"), "<|?A\r\n<|'CD\r\nlone\nLF\r\n");
    EXPECT_EQ(store.readLines("Rock.dat"), (std::vector<std::string>{"<|?A", "<|'CD", "lone\nLF"}));
    EXPECT_EQ(store.readNumber("Rock.inf"), 1);
    EXPECT_EQ(store.readTextIfExists("Rock.inf"), " 1 \r\n");
    EXPECT_EQ(store.readTextIfExists("Rock.top"), std::nullopt);
    EXPECT_TRUE(store.exists("Rock.dat") && !store.exists("Rock.top"));

    expectError([&] { store.readNumber("Missing.inf"); }, "Missing.inf", ENOENT);
    std::filesystem::create_directory(folder.file("Folder.dat"));
    expectError([&] { store.readText("Folder.dat"); }, "Folder.dat", EISDIR);
    expectError([&] { store.readTextIfExists("Folder.dat"); }, "Folder.dat", EISDIR);
    // Names a hand-edited list index may hold that would reach beyond the folder's own files.
    for (const std::string& bad : std::vector<std::string>{".", "..", "a/b", {"Rock.dat\0x", 10}}) {
        EXPECT_THROW(store.exists(bad), CatalogueError) << bad;
    }
}

// A file is taken as unchanged only when every part of its stamp is: a change within the same
// second differs in the nanoseconds alone.
TEST(FileStamp, DiffersInAnyPart) {
    const FileStamp stamp{true, 1, 2, 3, {4, 5}};
    EXPECT_EQ(stamp, stamp);
    EXPECT_EQ(FileStamp{}, (FileStamp{false, 1, 2, 3, {4, 5}}));  // missing files are alike
    for (FileStamp other : {FileStamp{false, 1, 2, 3, {4, 5}}, FileStamp{true, 9, 2, 3, {4, 5}},
                            FileStamp{true, 1, 9, 3, {4, 5}}, FileStamp{true, 1, 2, 9, {4, 5}},
                            FileStamp{true, 1, 2, 3, {9, 5}}, FileStamp{true, 1, 2, 3, {4, 9}}}) {
        EXPECT_FALSE(stamp == other) << other.device << other.inode << other.size;
    }
}

// Replacing a report, and its failed calls where the files show them, are the report sweep's in
// the fault tests. Here the bytes go as they are, in short pieces if need be; stale copies of its
// own go; a read-only report is not replaced; and a failed flush or close, which the files alone
// would not show, is reported and keeps the old report.
TEST_F(StoreTest, AtomicWriteTakesShortWritesClearsStaleCopiesAndReportsFailedFlushes) {
    const std::string report = folder.file("Rock.TXT");
    FaultySys shortWrites;
    shortWrites.capWrites(3);
    writeFileAtomically(report, "written three bytes at a time\r\n", shortWrites);
    EXPECT_EQ(folder.get("Rock.TXT"), "written three bytes at a time\r\n");
    EXPECT_GT(shortWrites.calls(SysCall::Write), 10);
    EXPECT_EQ(shortWrites.calls(SysCall::Fsync), 2);  // the file, then its folder

    // Staged copies of processes that ended are cleared by the next write into the folder; a
    // running process's (pid 1's) and other files, the user's own included, stay.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string ended = std::to_string(child);
    folder.put("Rock.TXT." + ended + ".pemla-tmp", "stale");
    folder.put("Pop.TXT." + ended + ".pemla-tmp", "another report's, stale");
    folder.put("Rock.TXT.mine.pemla-tmp", "not ours");
    folder.put("Pop.TXT.1.pemla-tmp", "a running report's");
    writeFileAtomically(report, "third, as it is: no CR LF added");
    EXPECT_EQ(folder.get("Rock.TXT"), "third, as it is: no CR LF added");
    EXPECT_EQ(folder.listing(), "Pop.TXT.1.pemla-tmp\nRock.TXT\nRock.TXT.mine.pemla-tmp\n");
    // A report its owner made read-only is not replaced.
    ::chmod(report.c_str(), 0444);
    expectError([&] { writeFileAtomically(report, "x"); }, "Rock.TXT", EACCES);
    ::chmod(report.c_str(), 0644);
    for (const SysCall kind : {SysCall::Fsync, SysCall::Close}) {
        FaultySys sys;
        sys.failNext(kind, 1, EIO);
        expectError([&] { writeFileAtomically(report, "fourth\r\n", sys); }, "Rock.TXT", EIO);
        EXPECT_EQ(folder.get("Rock.TXT"), "third, as it is: no CR LF added") << sysCallName(kind);
    }
    // The report is in place before its folder is flushed: a flush (or the folder's opening)
    // that fails once is tried again, and one that fails twice is reported, naming the folder.
    for (const SysCall kind : {SysCall::Fsync, SysCall::Open}) {
        for (const int times : {1, 2}) {
            FaultySys sys;
            sys.failNext(kind, 2, EACCES, times);
            auto write = [&] { writeFileAtomically(report, "fifth\r\n", sys); };
            times == 1 ? write() : expectError(write, folder.path(), EACCES);
        }
    }
    EXPECT_EQ(folder.get("Rock.TXT"), "fifth\r\n");
}

// A long report goes out piece by piece while it is made. A failed piece, or a report given up
// before its commit, leaves the old report, no staged copy and no record of one.
TEST_F(StoreTest, AReportWrittenInPiecesIsWholeOrNotThere) {
    TempFolder out;
    out.put("Rock.TXT", "old");
    std::string whole;
    for (int i = 0; i < 40000; ++i) whole.append(100, 'r').append(std::to_string(i)).append("\r\n");
    std::size_t made = 0;
    auto write = [&](Sys& sys, bool commit) {
        Store s(folder.path(), sys);
        AtomicFile report = s.openReport(out.file("Rock.TXT"));
        // Pieces made, then some bytes written as they are, then pieces again.
        for (made = 0; made < whole.size(); made += 1000) {
            if (made == 900000) {
                report.write(std::string_view(whole).substr(made, 1000));
            } else {
                report.text().append(whole, made, 1000);
                report.spill();
            }
        }
        if (commit) report.commit();
    };
    FaultySys sys;
    sys.failNext(SysCall::Write, 3, ENOSPC);  // after the journal's record and the first piece
    expectError([&] { write(sys, true); }, "Rock.TXT", ENOSPC);
    EXPECT_LT(made, whole.size());
    write(realSys(), false);
    EXPECT_EQ(folder.listing() + out.listing(), "Rock.TXT\n");
    EXPECT_EQ(out.get("Rock.TXT"), "old");
    write(sys, true);
    EXPECT_EQ(out.get("Rock.TXT"), whole);
}

const JournalPlan kPlan{{{"Rock.dat.1-1.pemla-tmp", "Rock.dat"},
                         {"Rock & Pop \xE9.art.1-2.pemla-tmp", "Rock & Pop \xE9.art"}},
                        {"Rock.inf", "END 12"},
                        {"Rock.del", "/out/Rock.TXT.77.pemla-tmp"}};

TEST(Journal, RoundTripsAndReadsATornOrDamagedJournalAsNothing) {
    const std::string bytes = encodeJournal(kPlan);
    const auto plan = decodeJournal(bytes);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->renames, kPlan.renames);
    EXPECT_EQ(plan->deletions, kPlan.deletions);
    EXPECT_EQ(plan->strays, kPlan.strays);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(decodeJournal(bytes.substr(0, n))) << "prefix of " << n;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            EXPECT_FALSE(decodeJournal(damaged)) << "byte " << i << " ^ " << int(flip);
        }
    }
    EXPECT_FALSE(decodeJournal(bytes + "x"));
}

// Strays, which are removed without a question, are probes or staged copies and nothing else.
TEST(Journal, OnlyPlainNamesOfTheFolder) {
    for (const std::string& bad : std::vector<std::string>{"../Rock.dat", "/etc/passwd", "a/b", ".",
                                                           "..", std::string("a\0b", 3), ""}) {
        EXPECT_FALSE(decodeJournal(encodeJournal({{{"x.pemla-tmp", bad}}, {}, {}}))) << bad;
        EXPECT_FALSE(decodeJournal(encodeJournal({{{bad, "x.dat"}}, {}, {}}))) << bad;
        EXPECT_FALSE(decodeJournal(encodeJournal({{}, {bad}, {}}))) << bad;
        EXPECT_FALSE(decodeJournal(encodeJournal({{}, {}, {bad}}))) << bad;
    }
    TempFolder folder;
    for (const char* bad : {"Rock.dat", "a.pemla-tmp", "/a/../b.pemla-tmp", "/x.del"}) {
        EXPECT_FALSE(decodeJournal(encodeJournal({{}, {}, {bad}}))) << bad;
        EXPECT_THROW(Store(folder.path()).recordStrays({bad}), CatalogueError) << bad;
    }
}

// A commit stopped after its journal was complete: a.dat renamed already, b.dat not yet, and
// c.dat still to delete. `journal` is what is left of the journal.
void putHalfDone(const TempFolder& folder, std::string_view journal) {
    folder.put("a.dat", "a new\r\n");
    folder.put("b.dat", "b old\r\n");
    folder.put("b.dat.9-2.pemla-tmp", "b new\r\n");
    folder.put("c.dat", "c old\r\n");
    folder.put(kJournalName, journal);
}

const std::string kHalfDone = encodeJournal(
    {{{"a.dat.9-1.pemla-tmp", "a.dat"}, {"b.dat.9-2.pemla-tmp", "b.dat"}}, {"c.dat"}, {}});

// Left half done after the transaction began, by another one that failed meanwhile.
TEST_F(StoreTest, ACommitFinishesAChangeLeftHalfDoneBeforeItsOwn) {
    Transaction t = store.begin();
    putHalfDone(folder, kHalfDone);
    t.write("b.dat", "b newer\r\n");
    t.commit();
    EXPECT_EQ(folder.listing(), "a.dat\nb.dat\n");
    EXPECT_EQ(folder.get("a.dat") + folder.get("b.dat"), "a new\r\nb newer\r\n");
}

TEST_F(StoreTest, AJournalThatCannotBeReadIsKeptForLater) {
    putHalfDone(folder, kHalfDone);
    for (SysCall kind : {SysCall::Open, SysCall::Read}) {
        FaultySys sys;
        sys.failNext(kind, 1, EIO);
        EXPECT_THROW(Store(folder.path(), sys).recover(), CatalogueError) << sysCallName(kind);
        // Dropping it now would leave a.dat new and b.dat old for good.
        EXPECT_EQ(folder.listing(), std::string("a.dat\nb.dat\nb.dat.9-2.pemla-tmp\nc.dat\n") +
                                        std::string(kJournalName) + "\n");
    }

    // A torn journal that cannot be removed is reported, not passed over.
    putHalfDone(folder, kHalfDone.substr(0, kHalfDone.size() - 3));
    FaultySys sys;
    sys.failNext(SysCall::Unlink, 1, EIO);
    EXPECT_THROW(Store(folder.path(), sys).recover(), CatalogueError);
    EXPECT_TRUE(folder.has(kJournalName));
}

// A journal whose folder flush fails is not known to be durable: it is taken back with the staged
// files, or, where it cannot be removed, kept whole with them, for the next start to finish.
TEST_F(StoreTest, AJournalNotKnownToBeDurableIsTakenBackOrKeptWhole) {
    for (const bool journalStays : {false, true}) {
        SCOPED_TRACE(journalStays);
        TempFolder f;
        f.put("a.dat", "a old\r\n");
        f.put("b.dat", "b old\r\n");
        FaultySys sys;
        sys.before = [&](SysCall kind, const std::string& path) {
            const bool journalIn = f.has(kJournalName);
            if (kind == SysCall::Fsync && path == f.path() && journalIn) return EIO;
            if (kind == SysCall::Unlink && journalStays && path == f.file(kJournalName)) return EIO;
            return 0;
        };
        Store store(f.path(), sys);
        Transaction t = store.begin();
        t.write("a.dat", "a new\r\n");
        t.write("b.dat", "b new\r\n");
        EXPECT_THROW(t.commit(), CatalogueError);
        sys.before = nullptr;
        Store(f.path()).recover();
        EXPECT_EQ(f.listing(), "a.dat\nb.dat\n");
        EXPECT_EQ(f.get("a.dat") + f.get("b.dat"),
                  journalStays ? "a new\r\nb new\r\n" : "a old\r\nb old\r\n");
    }
}

// The lock is held by one holder at a time, and the program runs unlocked where no lock file can
// be made rather than not at all.
TEST_F(StoreTest, TheFolderLockIsHeldByOneHolderAtATime) {
    {
        const FolderLock first(folder.path());
        EXPECT_EQ(first.state(), FolderLock::State::Held);
        EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::Taken);
    }
    EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::Held);
    EXPECT_EQ(FolderLock(folder.file("missing")).state(), FolderLock::State::Unlocked);
}

}  // namespace
}  // namespace catalogue
