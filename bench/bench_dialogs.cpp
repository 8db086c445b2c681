// Times creating a list and exporting the largest lists, each against its own baseline.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_world.h"
#include "catalogue/store.h"
#include "export/export_dialog.h"
#include "new_list/new_list_dialog.h"
#include "report/list_report.h"
#include "tests/support/memory_dialogs.h"

namespace bench {
namespace {

using test_support::MemoryNewList;

void BM_CreateList(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    MemoryNewList d;
    new_list::NewListDialog dialog(d.controls(), w.platform, w.store, *w.mainWindow);
    const std::string index = w.store.readBytes("pemla.dat");
    for (auto _ : state) {
        d.window.show();
        d.nameEdit.setText("Benchmark list");
        d.createButton.click();
        state.PauseTiming();
        for (const char* ext : {".dat", ".art", ".arn", ".inf"}) {
            std::filesystem::remove(w.store.path(std::string("Benchmark list") + ext));
        }
        std::ofstream(w.store.path("pemla.dat"), std::ios::binary | std::ios::trunc) << index;
        w.view.listNames.userSelect(w.list);
        state.ResumeTiming();
    }
}

using MemoryExport = test_support::MemoryExportDialog;

// Arguments: entries, article layout, information column, HTML.
void BM_Export(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    const std::string out = w.folder + "/reports";
    std::filesystem::create_directories(out);
    std::ofstream(w.store.path(w.list + ".inf"), std::ios::binary | std::ios::trunc)
        << (state.range(2) ? " 1 \r\n" : " 0 \r\n");
    MemoryExport d;
    exporting::ExportDialog dialog(d.controls(), w.platform, w.store, *w.mainWindow);
    d.folderList.setPath(out);
    d.articleNumbersCheck.setValue(static_cast<int>(state.range(1)));
    d.htmlCheck.setValue(static_cast<int>(state.range(3)));
    d.counterCheck.setValue(1);
    d.dateCheck.setValue(1);
    d.separatorLinesCheck.setValue(1);
    d.lastAddedPlaceBox.addItem("Top");
    d.lastAddedPlaceBox.addItem("Bottom");
    d.lastAddedPlaceBox.setText("Bottom");
    d.lastAddedAmountEdit.setText("99");
    const std::size_t boxes = w.platform.shown().size();
    for (auto _ : state) {
        d.lastAddedCheck.setValue(1);
        w.platform.answer(ui::Answer::Ok);  // "Export done!"
        dialog.runExport();
    }
    if (w.platform.shown().size() - boxes != static_cast<std::size_t>(state.iterations()) ||
        w.platform.shown().back().prompt != "Export done!") {
        state.SkipWithError("the export did not finish");
    }
    std::ofstream(w.store.path(w.list + ".inf"), std::ios::binary | std::ios::trunc) << " 1 \r\n";
}

// The export's baseline: reading the entry and article files and writing a report of the same size
// once, atomically.
void BM_ExportBaseline(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    const std::string out = w.folder + "/reports/baseline.TXT";
    std::filesystem::create_directories(w.folder + "/reports");
    for (auto _ : state) {
        std::string bytes = w.store.readBytes(w.list + ".dat");
        bytes += w.store.readBytes(w.list + ".art");
        catalogue::writeFileAtomically(out, bytes);
    }
}

// What no export goes below: reading the same files, then writing the report with article
// numbers, information and separator lines through the same atomic path, made beforehand. That
// report holds about twice the bytes the baseline writes.
void BM_ExportWrite(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    const std::string out = w.folder + "/reports/write.TXT";
    std::filesystem::create_directories(w.folder + "/reports");
    exporting::ReportOptions options;
    options.articleNumbers = options.separatorLines = options.counter = options.date = true;
    catalogue::WholeText made;
    exporting::buildListReport(w.store, w.list, exporting::listTitles(w.store, w.list), options,
                               "08.12.2026", made);
    const std::string report = made.finish();
    for (auto _ : state) {
        std::string bytes = w.store.readBytes(w.list + ".dat");
        bytes += w.store.readBytes(w.list + ".art");
        benchmark::DoNotOptimize(bytes);
        catalogue::writeFileAtomically(out, report);
    }
}

}  // namespace

long exportPeakKilobytes() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // A fresh process: its peak is the program's own state plus one export of the largest
        // list with every option that adds text.
        World w(32767);
        MemoryExport d;
        exporting::ExportDialog dialog(d.controls(), w.platform, w.store, *w.mainWindow);
        const std::string out = w.folder + "/reports";
        std::filesystem::create_directories(out);
        d.folderList.setPath(out);
        for (auto* box : {&d.articleNumbersCheck, &d.counterCheck, &d.dateCheck,
                          &d.separatorLinesCheck, &d.lastAddedCheck}) {
            box->setValue(1);
        }
        d.lastAddedPlaceBox.addItem("Top");
        d.lastAddedPlaceBox.setText("Top");
        d.lastAddedAmountEdit.setText("99");
        w.platform.answer(ui::Answer::Ok);
        dialog.runExport();
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        const long peak = w.platform.shown().back().prompt == "Export done!" ? usage.ru_maxrss : -1;
        [[maybe_unused]] const auto wrote = ::write(pipeEnds[1], &peak, sizeof peak);
        // _exit() runs no destructor: the world's folder is removed here, or every run leaves
        // a generated catalogue behind in the temporary folder.
        std::error_code ec;
        std::filesystem::remove_all(w.folder, ec);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    long peak = -1;
    if (::read(pipeEnds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return peak;
}

namespace {

BENCHMARK(BM_CreateList)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBaseline)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWrite)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)
    ->ArgNames({"entries", "art", "info", "html"})
    ->ArgsProduct({{1000, 32767}, {0, 1}, {0, 1}, {0}})
    ->Args({32767, 1, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
