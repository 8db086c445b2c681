// Times the main window's operations on generated lists against the baseline: reading the list's
// files and writing them once through the same atomic path. Prints one table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QListView>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "app/main_window_view.h"
#include "bench/bench_world.h"
#include "catalogue/byte_scan.h"
#include "catalogue/store.h"
#include "main_window/main_window.h"
#include "ui/qt/qt_platform.h"

namespace bench {

long exportPeakKilobytes();
// Peak memory of the largest export must stay below this.
constexpr double kPeakTargetMegabytes = 40;
// Peak memory of `pemla find` on the catalogue of every list, and that catalogue's size on disk;
// -1 when the find benchmarks did not run.
long findPeakKilobytes(long& catalogueBytes);
// The find window's peak, in a process of its own: every list indexed, a one-letter search (about
// a million rows) and its rows sorted by title; -1 when the catalogue was not made.
long findWindowPeakKilobytes();
// That process's work, over the catalogue in `folder`.
int findWindowPeakRun(const std::string& folder);
// `pemla find` may take at most this many times the catalogue's size on disk.
constexpr double kFindPeakTarget = 2;

namespace {

void BM_Baseline(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        catalogue::Transaction t = w.store.begin();
        for (const char* ext : {".dat", ".art", ".arn"}) {
            const std::string name = w.list + ext;
            t.write(name, w.store.readBytes(name));
        }
        t.commit();
    }
}

void BM_Open(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        catalogue::clearUpperVectorHalves();  // as the window's handlers do
        w.mainWindow->loadEntries(w.list);
    }
}

void BM_OpenQt(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    catalogue::Store store(w.folder);
    ui::qt::QtPlatform platform;
    app::MainWindowView view;
    main_window::MainWindow mainWindow(view.controls(), platform, store);
    for (auto _ : state) {
        catalogue::clearUpperVectorHalves();  // as the window's handlers do
        mainWindow.loadEntries(w.list);
        QApplication::processEvents();  // the list box lays out and paints its first rows
    }
    if (view.titleList->model()->rowCount() != static_cast<int>(state.range(0)))
        state.SkipWithError("not filled");
}

void BM_Select(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    w.mainWindow->loadEntries(w.list);
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % w.view.titleList.count();
        w.view.titleList.userSelect(row);
    }
}

void BM_Add(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    const std::size_t boxesBefore = w.platform.shown().size();
    for (auto _ : state) {
        state.PauseTiming();
        w.restore();
        w.view.titleEdit.setText("Benchmark title");
        state.ResumeTiming();
        w.view.addButton.click();
    }
    if (w.platform.shown().size() != boxesBefore) state.SkipWithError("a message box was shown");
    // Repetitions run interleaved with the other operations, which expect the list as made.
    w.restore();
}

void change(benchmark::State& state, const char* newTitle) {
    World& w = World::get(static_cast<int>(state.range(0)));
    const std::size_t boxesBefore = w.platform.shown().size();
    for (auto _ : state) {
        state.PauseTiming();
        w.restore();
        w.view.titleList.userSelect(w.view.titleList.count() / 2);
        w.view.titleEdit.setText(newTitle);
        w.platform.answer(ui::Answer::Yes);
        state.ResumeTiming();
        w.view.changeButton.click();
    }
    if (w.platform.shown().size() - boxesBefore != static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("unexpected message box");
    }
    w.restore();
}

void BM_ChangeSameLetter(benchmark::State& state) {
    change(state, "Moon Changed");
}
void BM_ChangeNewLetter(benchmark::State& state) {
    change(state, "Benchmark changed");
}

void BM_Delete(benchmark::State& state) {
    World& w = World::get(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        w.restore();
        w.view.titleList.userSelect(w.view.titleList.count() / 3);
        w.platform.answer(ui::Answer::Yes);
        state.ResumeTiming();
        w.view.deleteEntryButton.click();
    }
    w.restore();
}

// The changes Undo and Redo are timed on, made in the window as the benchmarks above make them.
void addTitle(World& w) {
    w.view.titleEdit.setText("Benchmark title");
    w.view.addButton.click();
}
void changeTitle(World& w) {
    w.view.titleList.userSelect(w.view.titleList.count() / 2);
    w.view.titleEdit.setText("Benchmark changed");
    w.platform.answer(ui::Answer::Yes);
    w.view.changeButton.click();
}
void deleteTitle(World& w) {
    w.view.titleList.userSelect(w.view.titleList.count() / 3);
    w.platform.answer(ui::Answer::Yes);
    w.view.deleteEntryButton.click();
}

// Undo (or Redo, after an undo) of a change made before each run, up to the window showing the
// title concerned selected with its fields filled.
void takeStep(benchmark::State& state, void (*make)(World&), bool redo) {
    World& w = World::get(static_cast<int>(state.range(0)));
    const std::size_t boxesBefore = w.platform.shown().size();
    for (auto _ : state) {
        state.PauseTiming();
        w.restore();
        make(w);
        if (redo) w.view.undoCommand.click();
        state.ResumeTiming();
        (redo ? w.view.redoCommand : w.view.undoCommand).click();
    }
    // The change and deletion ask once each time; anything else is a failure shown.
    const std::size_t asked = make == addTitle ? 0 : static_cast<std::size_t>(state.iterations());
    if (w.platform.shown().size() - boxesBefore != asked) state.SkipWithError("a message box");
    w.restore();
}
void BM_Undo(benchmark::State& state, void (*make)(World&)) {
    takeStep(state, make, false);
}
void BM_Redo(benchmark::State& state, void (*make)(World&)) {
    takeStep(state, make, true);
}

constexpr int kSmall = 1000;
constexpr int kLarge = 32767;

BENCHMARK(BM_Baseline)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenQt)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
// A full list refuses another title, so adding is measured on a list one short of full.
BENCHMARK(BM_Add)->Arg(kSmall)->Arg(kLarge - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeSameLetter)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeNewLetter)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Undo, Add, addTitle)
    ->Arg(kSmall)
    ->Arg(kLarge - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Redo, Add, addTitle)
    ->Arg(kSmall)
    ->Arg(kLarge - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Undo, Change, changeTitle)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Redo, Change, changeTitle)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Undo, Delete, deleteTitle)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Redo, Delete, deleteTitle)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);

// Collects every result and prints one table with each row's ratio to the baseline of its size.
class TableReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::printf("%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                continue;
            }
            // Repeated runs are taken by their median: each repetition alone, the mean and
            // the spread are left out.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.repetitions > 1 && !median) continue;
            rows_.push_back({run.run_name.function_name, run.run_name.args,
                             run.GetAdjustedRealTime(), run.family_index,
                             run.per_family_instance_index});
        }
    }
    void Finalize() override {
        // Interleaved repetitions report in any order: the table keeps the order of the code.
        std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
            return std::pair(a.family, a.instance) < std::pair(b.family, b.instance);
        });
        // Exports are held against reading the entry and article files and writing as many
        // bytes once; the rest against reading and writing the list's own files.
        std::map<std::pair<std::string, int>, double> baseline;
        for (const Row& row : rows_) {
            if (row.name.ends_with("Baseline")) {
                baseline[{row.name, size(row.args)}] = row.ms;
            }
        }
        std::printf(
            "| operation | entries | time (ms) | x baseline | target | met |\n"
            "|---|---|---:|---:|---|---|\n");
        for (const Row& row : rows_) {
            const int entries = size(row.args);
            const std::string base =
                row.name.starts_with("BM_Export") ? "BM_ExportBaseline"
                : row.name.starts_with("BM_AllLists") || row.name.starts_with("BM_FindWindow")
                    ? "BM_AllListsBaseline"
                    : "BM_Baseline";
            auto found = baseline.find({base, entries});
            if (found == baseline.end()) found = baseline.find({base, entries + 1});
            const double ratio = found == baseline.end() ? 0.0 : row.ms / found->second;
            std::string target, met;
            if (const std::optional<Target> t = targetOf(row.name, entries)) {
                const double value = t->milliseconds ? row.ms : ratio;
                target = "<= " + number(t->limit) + (t->milliseconds ? " ms" : "x");
                met = value > 0 && value <= t->limit ? "yes" : "no";
            }
            std::printf("| %s | %s | %.2f | %.2f | %s | %s |\n", row.name.substr(3).c_str(),
                        row.args.c_str(), row.ms, ratio, target.c_str(), met.c_str());
        }
    }

    // What the largest lists are held to: a ratio to the baseline, or a time a user must not feel.
    struct Target {
        double limit;
        bool milliseconds;
    };
    static std::optional<Target> targetOf(const std::string& name, int entries) {
        if (entries < kLarge - 1) return std::nullopt;
        if (name == "BM_Add" || name.starts_with("BM_Change") || name == "BM_Delete" ||
            name.starts_with("BM_Undo") || name.starts_with("BM_Redo")) {
            return Target{1.5, false};
        }
        if (name == "BM_OpenQt") return Target{2, false};
        if (name == "BM_Export") return Target{3.5, false};
        if (name == "BM_ImportPreviewMappingChange") return Target{100, true};
        if (name.starts_with("BM_Import") || name == "BM_AllListsFind") return Target{3, false};
        if (name == "BM_FindKeystroke" || name.starts_with("BM_FindWindowStep/Narrow")) {
            return Target{16, true};
        }
        if (name.starts_with("BM_FindWindowStep/")) return Target{50, true};
        if (name == "BM_FindWindowSort") return Target{100, true};
        if (name == "BM_FindWindowOpen") return Target{1000, true};
        return std::nullopt;
    }

  private:
    static std::string number(double value) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    struct Row {
        std::string name;
        std::string args;
        double ms;
        std::int64_t family, instance;  // where the benchmark stands in the code
    };
    // The list size: the first number among the arguments.
    static int size(const std::string& args) {
        const std::size_t digit = args.find_first_of("0123456789");
        return digit == std::string::npos ? 0 : std::atoi(args.c_str() + digit);
    }
    std::vector<Row> rows_;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--find-window-peak") {
        return bench::findWindowPeakRun(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    const long peak = bench::exportPeakKilobytes();
    bench::TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    const double peakMegabytes = peak / 1024.0;
    std::printf(
        "\nPeak memory of a process exporting 32,767 entries: %.1f MB (target <= %g MB: %s)\n",
        peakMegabytes, bench::kPeakTargetMegabytes,
        peak > 0 && peakMegabytes <= bench::kPeakTargetMegabytes ? "met" : "not met");
    long catalogueBytes = 0;
    if (const long findPeak = bench::findPeakKilobytes(catalogueBytes); findPeak != -1) {
        const double ratio = findPeak * 1024.0 / static_cast<double>(catalogueBytes);
        std::printf(
            "Peak memory of pemla find on 31 lists of 32,767 entries: %.1f MB, %.2fx the "
            "catalogue's %.1f MB on disk (target <= %gx: %s)\n",
            findPeak / 1024.0, ratio, static_cast<double>(catalogueBytes) / 1048576.0,
            bench::kFindPeakTarget,
            findPeak > 0 && ratio <= bench::kFindPeakTarget ? "met" : "not met");
    }
    if (const long windowPeak = bench::findWindowPeakKilobytes(); windowPeak != -1) {
        const double ratio = windowPeak * 1024.0 / static_cast<double>(catalogueBytes);
        std::printf(
            "Peak memory of the find window over them, a million rows found and sorted by title: "
            "%.1f MB, %.2fx the catalogue (target <= %gx: %s)\n",
            windowPeak / 1024.0, ratio, bench::kFindPeakTarget,
            windowPeak > 0 && ratio <= bench::kFindPeakTarget ? "met" : "not met");
    }
    benchmark::Shutdown();
    bench::World::clear();
    return 0;
}
