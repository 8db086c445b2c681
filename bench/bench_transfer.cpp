// Find as you type, and importing a whole list's CSV, on the generated lists.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_world.h"
#include "catalogue/byte_scan.h"
#include "catalogue/list_import.h"
#include "catalogue/records.h"
#include "main_window/title_finder.h"
#include "report/list_report.h"

namespace bench {
namespace {

// One keystroke that finds the last title: the whole list is searched, then the entry fields are
// filled as a click fills them.
void BM_FindKeystroke(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    w.mainWindow->loadEntries(w.list);
    main_window::TitleFinder finder(*w.mainWindow);
    const std::string last(w.view.titleList.itemText(w.view.titleList.count() - 1));
    for (auto _ : state) finder.onFindTextChanged(last);
    if (w.view.titleEdit.text() != last) state.SkipWithError("the last title was not found");
}

// The list's own CSV imported into a new list. A list numbers at most 999 titles per letter, so
// rows of letters already used up are refused, as Add refuses them.
void importList(benchmark::State& state, const catalogue::ImportOptions& options) {
    World& w = World::get(static_cast<int>(state.range(0)));
    const std::string csv = exporting::listCsv(w.store, w.list);
    const std::string index = w.list + "\r\n";  // as the world was made
    const std::string list = "Imported";
    catalogue::ImportResult result;
    // The world as it was made: no imported list, which the import dialog's benchmark imports to.
    const auto removeImported = [&] {
        for (const std::string& file : {catalogue::entryFile(list), catalogue::articleFile(list),
                                        catalogue::counterFile(list), catalogue::flagFile(list)}) {
            std::filesystem::remove(w.store.path(file));
        }
        std::ofstream out(w.store.path("pemla.dat"), std::ios::binary | std::ios::trunc);
        out << index;
    };
    for (auto _ : state) {
        state.PauseTiming();
        removeImported();
        // The removals above go to disk now, not in the import's first flush.
        ::sync();
        state.ResumeTiming();
        catalogue::clearUpperVectorHalves();  // as the import command does
        result = catalogue::importCsv(w.store, list, csv, options);
    }
    removeImported();
    if (!result.problem.empty() || result.added == 0) state.SkipWithError("nothing imported");
    state.counters["added"] = result.added;
}

void BM_Import(benchmark::State& state) {
    importList(state, {});
}

// The same with two fields filled from templates of three columns.
void BM_ImportTemplate(benchmark::State& state) {
    catalogue::ImportOptions options;
    options.fields[0] = "{title}";
    options.fields[3] = "{information} {type} ({article number})";
    importList(state, options);
}

BENCHMARK(BM_FindKeystroke)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTemplate)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
