// Finding a rare word in every list of a collector's catalogue: 31 full lists, about 100 MB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "app/command_tasks.h"
#include "bench/catalogue_maker.h"
#include "catalogue/records.h"
#include "find/find_index.h"
#include "tests/support/temp_folder.h"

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

}  // namespace

long findPeakKilobytes(long& catalogueBytes) {
    if (!madeFolder()) return -1;
    const std::string folder = madeFolder()->path();
    catalogueBytes = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.is_regular_file()) catalogueBytes += static_cast<long>(item.file_size());
    }
    // The program itself, so that the peak is its own and not this process's.
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl(PEMLA_BINARY, "pemla", "--data", folder.c_str(), "find", kRareWord, nullptr);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

}  // namespace bench
