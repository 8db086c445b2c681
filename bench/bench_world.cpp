/*
 * Builds and keeps one benchmark world per list size: a fresh temporary folder holding a generated
 * catalogue and list, a store and main window over memory controls, and the list's files as
 * generated. get() makes a world on first request and reuses it after; clear() destroys them all,
 * each destructor removing its folder; restore() rewrites the kept bytes and reloads the list.
 */
#include "bench/bench_world.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/catalogue_maker.h"

namespace bench {

namespace {

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pemla-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern becomes the path of the made
    // folder.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::map<int, std::unique_ptr<World>>& worlds() {
    static std::map<int, std::unique_ptr<World>> all;
    return all;
}

}  // namespace

// The store is given the folder as already made, which holds because folder is declared before
// store.
World::World(int entries) : folder(makeFolder()), store(folder) {
    writeCatalogue(folder, list);
    writeList(folder, list, entries);
    // Only these three files are kept, so restore() rewrites only them.
    for (const char* ext : {".dat", ".art", ".arn"}) {
        original[list + ext] = store.readBytes(list + ext);
    }
    mainWindow = std::make_unique<main_window::MainWindow>(view.controls(), platform, store);
    view.window.show();
    view.listNames.userSelect(list);
}

World::~World() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

World& World::get(int entries) {
    auto& slot = worlds()[entries];
    if (!slot) slot = std::make_unique<World>(entries);
    return *slot;
}

void World::clear() {
    worlds().clear();
}

void World::restore() {
    for (const auto& [name, bytes] : original) {
        std::ofstream out(store.path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    mainWindow->loadEntries(list);
}

}  // namespace bench
