// Finding a rare word in every list of a collector's catalogue: 31 full lists, about 100 MB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTableView>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "app/command_tasks.h"
#include "bench/catalogue_maker.h"
#include "catalogue/records.h"
#include "find/find_index.h"
#include "find_window/find_window.h"
#include "main_window/main_window.h"
#include "tests/support/memory_main_window.h"
#include "tests/support/temp_folder.h"
#include "ui/qt/qt_controls.h"

namespace bench {

constexpr int kFindLists = 31;
constexpr int kFindEntries = 32767;
// Titles end with their number, so this is in one title of each list.
constexpr const char* kRareWord = "12345";

namespace {

std::unique_ptr<test_support::TempFolder>& madeFolder() {
    static std::unique_ptr<test_support::TempFolder> folder;
    return folder;
}

// The catalogue, made on first use only: the other benchmarks and the tests never pay for it.
std::unique_ptr<test_support::TempFolder>& allLists() {
    std::unique_ptr<test_support::TempFolder>& folder = madeFolder();
    if (!folder) {
        folder = std::make_unique<test_support::TempFolder>();
        std::string index;
        for (int i = 1; i <= kFindLists; ++i) {
            const std::string list = "Collection " + std::to_string(i);
            writeList(folder->path(), list, kFindEntries);
            index += list + "\r\n";
        }
        writeCatalogue(folder->path(), "");
        folder->put("pemla.dat", index);
    }
    return folder;
}

// Reading every file the finder reads, once.
void BM_AllListsBaseline(benchmark::State& state) {
    catalogue::Store store(allLists()->path());
    const std::vector<std::string> lists = store.readLines("pemla.dat");
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& list : lists) {
            for (const std::string& file : {catalogue::flagFile(list), catalogue::entryFile(list),
                                            catalogue::articleFile(list)}) {
                bytes += store.readBytes(file).size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// `pemla find` for the rare word, once the data folder is open: the index built from the files,
// the search, and the lines written.
void BM_AllListsFind(benchmark::State& state) {
    const std::string folder = allLists()->path();
    const char* argv[] = {"pemla", "find", kRareWord};
    const app::CommandLine line = app::parseCommandLine(3, argv);
    std::size_t found = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (app::findCommand(line, folder, out, err) != 0) state.SkipWithError("nothing found");
        const std::string lines = out.str();
        found = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
    }
    state.counters["found"] = static_cast<double>(found);
}

// One search of the index already built, as a window that keeps it would make.
void BM_AllListsQuery(benchmark::State& state) {
    catalogue::Store store(allLists()->path());
    const finding::FindIndex index(store);
    std::size_t found = 0;
    for (auto _ : state) found = index.find({kRareWord}).size();
    if (found != kFindLists) state.SkipWithError("not one title in each list");
}

BENCHMARK(BM_AllListsBaseline)->Arg(kFindEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllListsFind)->Arg(kFindEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllListsQuery)->Arg(kFindEntries)->Unit(benchmark::kMillisecond);

// The find window's logic over the catalogue, its table a real Qt table that is not shown: each
// step's time holds the model's update, but no painting.
struct FindWindowBench {
    explicit FindWindowBench(const std::string& folder = allLists()->path())
        : store(folder),
          mainWindow(mainView.controls(), platform, store),
          resultTable(&tableView),
          finder({window, searchEdit, scopeBox, fieldBox, exactCheck, resultTable, amountLabel,
                  problemLabel, saveButton, closeButton},
                 platform, store, mainWindow) {}

    // The user's query, as the view reports it.
    void search(const std::string& text, int field = 0) {
        searchEdit.setText(text);
        fieldBox.setText(find_window::kFieldCaptions[field]);
        finder.onQueryChanged();
    }

    catalogue::Store store;
    ui::memory::MemoryPlatform platform;
    test_support::MemoryMainWindow mainView;
    main_window::MainWindow mainWindow;
    ui::memory::MemoryWindow window;
    ui::memory::MemoryTextBox searchEdit;
    ui::memory::MemoryComboBox scopeBox{true}, fieldBox{true};
    ui::memory::MemoryCheckBox exactCheck;
    QTableView tableView;
    ui::qt::QtTable resultTable;
    ui::memory::MemoryLabel amountLabel, problemLabel;
    ui::memory::MemoryButton saveButton, closeButton;
    find_window::FindWindow finder;
};

// Drops the catalogue's files from the page cache, so that the next read comes from the disk.
void dropFromCache(const std::string& folder) {
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const int fd = ::open(item.path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// Opening the window: every list read into the index from files not in the page cache.
void BM_FindWindowOpen(benchmark::State& state) {
    FindWindowBench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.window.unload();
        dropFromCache(allLists()->path());
        state.ResumeTiming();
        b.window.show();
    }
    if (b.amountLabel.caption().find("1,015,777 titles") == std::string::npos)
        state.SkipWithError("not every title read");
}

// A key typed (narrowing) or taken back (widening) from `before` to `after`, or the field
// changed from any field to the title; timed is the second search alone.
void BM_FindWindowStep(benchmark::State& state, const char* before, const char* after, int field) {
    FindWindowBench b;
    b.window.show();
    for (auto _ : state) {
        state.PauseTiming();
        b.search(before);
        state.ResumeTiming();
        b.search(after, field);
    }
    state.counters["rows"] = b.resultTable.rowCount();
}

// Sorting every title holding "n" (nearly all) by a column, one way then the other.
void BM_FindWindowSort(benchmark::State& state) {
    FindWindowBench b;
    b.window.show();
    b.search("n");
    for (auto _ : state) b.finder.onSortClicked(static_cast<int>(state.range(1)));
    state.counters["rows"] = b.resultTable.rowCount();
}

BENCHMARK(BM_FindWindowOpen)->Arg(kFindEntries)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWindowStep, Narrow_n_ni, "n", "ni", 0)
    ->Arg(kFindEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWindowStep, Narrow_night_nights, "night", "nights", 0)
    ->Arg(kFindEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWindowStep, Widen_ni_n, "ni", "n", 0)
    ->Arg(kFindEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWindowStep, Widen_12345_1234, "12345", "1234", 0)
    ->Arg(kFindEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWindowStep, Field_night_title, "night", "night", 1)
    ->Arg(kFindEntries)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindWindowSort)
    ->Args({kFindEntries, static_cast<int>(finding::Column::Title)})
    ->Args({kFindEntries, static_cast<int>(finding::Column::Discs)})
    ->Args({kFindEntries, static_cast<int>(finding::Column::Type)})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int findWindowPeakRun(const std::string& folder) {
    FindWindowBench b(folder);
    b.window.show();
    b.search("n");
    b.finder.onSortClicked(static_cast<int>(finding::Column::Title));
    return b.resultTable.rowCount() > 0 ? 0 : 1;
}

long findWindowPeakKilobytes() {
    if (!madeFolder()) return -1;
    const std::string peakFile = madeFolder()->file("window-peak.txt");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/usr/bin/time", "time", "-f", "%M", "-o", peakFile.c_str(), self.c_str(),
                "--find-window-peak", madeFolder()->path().c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::atol(madeFolder()->get("window-peak.txt").c_str());
}

long findPeakKilobytes(long& catalogueBytes) {
    if (!madeFolder()) return -1;
    const std::string folder = madeFolder()->path();
    catalogueBytes = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.is_regular_file()) catalogueBytes += static_cast<long>(item.file_size());
    }
    // Measured by time(1): a child forked from this process would count this process's pages,
    // which the index of the find window's benchmarks makes several times the program's own.
    const std::string peakFile = madeFolder()->file("peak.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl("/usr/bin/time", "time", "-f", "%M", "-o", peakFile.c_str(), PEMLA_BINARY, "--data",
                folder.c_str(), "find", kRareWord, nullptr);
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::atol(madeFolder()->get("peak.txt").c_str());
}

}  // namespace bench
