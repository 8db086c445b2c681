// The import dialog's preview, planned again after a mapping change, on a whole list's CSV.
#include <benchmark/benchmark.h>

#include <QTableView>

#include "bench/bench_world.h"
#include "import_window/import_window.h"
#include "report/list_report.h"
#include "tests/support/temp_folder.h"
#include "ui/qt/qt_controls.h"

namespace bench {
namespace {

// The dialog's logic over the generated list's CSV, importing into a new list, its preview a
// real Qt table that is not shown: the time holds the model's update, but no painting.
struct ImportDialogBench {
    explicit ImportDialogBench(World& w)
        : world(w),
          previewTable(&tableView),
          dialog({window, fileLabel, targetBox, delimiterBox, encodingBox, titleBox, typeBox,
                  discsBox, informationBox, previewTable, amountLabel, problemLabel, importButton,
                  saveRefusedButton, cancelButton},
                 w.platform, w.store, *w.mainWindow) {
        csv.put("list.csv", exporting::listCsv(w.store, w.list));
        w.platform.openPath = csv.file("list.csv");
        dialog.onImportCommand();
        targetBox.setText("Imported");
        dialog.onChoiceChanged();
    }
    ~ImportDialogBench() { window.unload(); }

    World& world;
    test_support::TempFolder csv;
    ui::memory::MemoryWindow window;
    ui::memory::MemoryLabel fileLabel, amountLabel, problemLabel;
    ui::memory::MemoryComboBox targetBox, delimiterBox{true}, encodingBox{true}, titleBox, typeBox,
        discsBox, informationBox;
    QTableView tableView;
    ui::qt::QtTable previewTable;
    ui::memory::MemoryButton importButton, saveRefusedButton, cancelButton;
    import_window::ImportWindow dialog;
};

// The information's box changed between a column and a template of three columns; timed is
// one update of the preview and the amounts.
void BM_ImportPreviewMappingChange(benchmark::State& state) {
    ImportDialogBench b(World::get(static_cast<int>(state.range(0))));
    const char* choices[] = {"{information} {type} ({article number})", "information"};
    int next = 0;
    for (auto _ : state) {
        b.informationBox.setText(choices[next]);
        next = 1 - next;
        b.dialog.onChoiceChanged();
    }
    if (b.dialog.plan().added == 0 || b.previewTable.rowCount() != import_window::kPreviewRows) {
        state.SkipWithError("no preview");
    }
    state.counters["rows"] = static_cast<double>(b.dialog.plan().rows.size());
}

BENCHMARK(BM_ImportPreviewMappingChange)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
