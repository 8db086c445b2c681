/*
 * Runs the export, find and import commands against a data folder without any window. Each command
 * opens a Store on the folder and takes its lock through openCatalogue, which also finishes an
 * interrupted save and renames old list files unless another copy holds the lock. It converts the
 * names the user typed from UTF-8 to the catalogue's Latin-1 bytes, does its work, and writes
 * UTF-8 text to `out`. Failures travel as the local Failure exception or as a
 * catalogue::CatalogueError, and each ends as one "pemla: " line on `err` before the command
 * returns its own exit status.
 */
#include "app/command_tasks.h"

#include <sys/stat.h>

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "catalogue/byte_scan.h"
#include "catalogue/catalogue_error.h"
#include "catalogue/csv.h"
#include "catalogue/entry_rules.h"
#include "catalogue/file_io.h"
#include "catalogue/file_names.h"
#include "catalogue/file_text.h"
#include "catalogue/folder_lock.h"
#include "catalogue/latin1.h"
#include "catalogue/list_import.h"
#include "catalogue/store.h"
#include "export/export_settings.h"
#include "find/find_index.h"
#include "find/found_rows.h"
#include "report/list_report.h"
#include "ui/qt/qt_platform.h"

namespace app {

namespace {

using catalogue::latin1ToUtf8;

// What a command could not do, for one line on standard error: list names and values converted
// to UTF-8, paths as the bytes they are.
struct Failure {
    // Already the complete sentence; each command's handler only prefixes "pemla: ". Failure
    // derives from nothing, so the CatalogueError handlers never catch it.
    std::string message;
};

// A catalogue file's failure; the file's name is already the file system's (UTF-8) bytes.
std::string fileError(const catalogue::CatalogueError& e) {
    // For a CatalogueError on "a.dat", this reads: The file "a.dat" could not be used: followed by
    // its reason and a full stop.
    return "The file \"" + e.file() + "\" could not be used: " + e.reason() + ".";
}

// The catalogue as the window's start-up leaves it: the folder locked like a window's, an
// interrupted save finished, and the files of lists saved by earlier builds under today's names
// (when that fails, the list in question fails later with its file named). Where a running copy
// holds the folder, finishing its journal or writing beside it could undo its work: a command
// that writes is refused, one that only reads takes the files as they are. The lock is held until
// the returned object goes.
std::unique_ptr<catalogue::FolderLock> openCatalogue(catalogue::Store& store, std::ostream& err,
                                                     bool writes) {
    auto lock = std::make_unique<catalogue::FolderLock>(store.folder());
    // Taken means another process holds the folder's lock. A reader then gets the lock object back
    // without recovery or renaming; a writer is refused.
    if (lock->state() == catalogue::FolderLock::State::Taken) {
        if (!writes) return lock;
        throw Failure{"Pemla is already running on the data folder \"" + store.folder() +
                      "\": close it first. Nothing was imported."};
    }
    // The interrupted save is finished first, so the index read for the renaming is the one that
    // save leaves behind.
    store.recover();
    try {
        catalogue::renameLegacyListFiles(store, store.readLines(catalogue::kIndexFile));
    } catch (const catalogue::CatalogueError& e) {
        err << "pemla: " << fileError(e) << '\n';
    }
    return lock;
}

// Text typed on the command line, as the catalogue's ISO-8859-1 bytes; `what` names it and
// `why` says why a character beyond Latin-1 is refused.
std::string typedLatin1(const std::string& typed, const std::string& what, const std::string& why) {
    // Bytes that are not UTF-8 are refused before any conversion, and the message quotes them as
    // typed.
    if (!catalogue::isUtf8(typed)) {
        throw Failure{"The " + what + " \"" + typed + "\" is not UTF-8 text."};
    }
    char32_t outside = 0;
    // utf8ToLatin1 gives no value when a character lies beyond U+00FF, and reports that character
    // in `outside`.
    std::optional<std::string> latin1 = catalogue::utf8ToLatin1(typed, &outside);
    if (!latin1) {
        char code[16];
        // %04X pads to at least four hex digits. For example, the euro sign becomes "U+20AC" and
        // U+1F600 stays "U+1F600".
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(outside));
        throw Failure{"The " + what + " holds the character " + std::string(code) + ", " + why};
    }
    return *latin1;
}

std::string listName(const std::string& typed) {
    return typedLatin1(typed, "list name", "which no list name can hold (list names are Latin-1).");
}

// The index's spelling of a listed name (ignoring case).
std::string listedName(catalogue::Store& store, const std::string& name) {
    // Each index line is compared ignoring case, and the first match is returned. For example,
    // typed "jazz" yields the index's "Jazz", and that spelling is then used to reach the list's
    // files.
    for (const std::string& line : store.readLines(catalogue::kIndexFile)) {
        if (catalogue::equalsIgnoreCase(line, name)) return line;
    }
    throw Failure{"There is no list \"" + latin1ToUtf8(name) + "\" in the data folder \"" +
                  store.folder() + "\"."};
}

// The report's choices: the export dialog's saved ones, or its defaults when none are saved.
exporting::ReportOptions savedChoices(catalogue::Store& store) {
    exporting::ExportSettings settings;
    // The settings stay default-constructed when export.dat is missing, or when reading or
    // decoding it throws a CatalogueError.
    try {
        if (store.exists(exporting::kSettingsFile)) {
            settings = exporting::decodeSettings(store.readBytes(exporting::kSettingsFile));
        }
    } catch (const catalogue::CatalogueError&) {
        // Unreadable settings: the dialog falls back to its defaults too.
    }
    exporting::ReportOptions choices;
    choices.information = true;  // the dialog's box starts clear; the list's flag decides
    // Checks 2 to 5 feed the counter, the date, the separator lines and the last added titles;
    // each counts only when its value is exactly 1. Checks 0 and 1 are not read here.
    choices.counter = settings.checks[2] == 1;
    choices.date = settings.checks[3] == 1;
    choices.separatorLines = settings.checks[4] == 1;
    choices.lastAdded = settings.checks[5] == 1;
    choices.amountText = settings.amount;
    choices.position = settings.position;
    return choices;
}

std::string exportBytes(const CommandLine& line, catalogue::Store& store, const std::string& list,
                        std::ostream& err) {
    // The CSV ignores the saved settings and --article-numbers.
    if (line.csv) return exporting::listCsv(store, list);
    exporting::ReportOptions choices = savedChoices(store);
    choices.articleNumbers = line.articleNumbers;
    choices.html = line.html;
    // The date is only computed when the saved settings ask for it, in the system locale's numeric
    // form.
    const std::string date =
        choices.date ? ui::qt::numericDate(QLocale::system(), QDate::currentDate()) : std::string();
    catalogue::WholeText bytes;
    const exporting::ListReport report = exporting::buildListReport(
        store, list, exporting::listTitles(store, list), choices, date, bytes);
    // A refused last-added section is only a warning on `err`; the export still writes and returns
    // 0.
    if (report.lastAddedRefused) {
        err << "pemla: the export settings ask for more last added titles than the list holds; "
               "the report leaves that section out.\n";
    }
    return bytes.finish();
}

// The CSV file, read whole but never more than an import can take: the bytes of a full list's
// rows (32,767 titles) with room to spare.
std::string readCsvFile(const std::string& path, catalogue::Sys& sys) {
    try {
        // kMaxCsvBytes is passed as the limit so that an oversized file ends in TooLarge rather
        // than being read whole. That handler comes before the general CatalogueError one, so the
        // file gets the size message.
        return catalogue::file_io::readAll(sys, path, path, nullptr, catalogue::kMaxCsvBytes);
    } catch (const catalogue::file_io::TooLarge&) {
        throw Failure{"The file \"" + path + "\" holds more than 8 MB (" +
                      std::to_string(catalogue::kMaxCsvBytes) +
                      " bytes), more than the rows of a full list take: nothing was imported. "
                      "Split it into smaller files."};
    } catch (const catalogue::CatalogueError& e) {
        throw Failure{"The file \"" + path + "\" could not be read: " + e.reason() + "."};
    }
}

// A report written over one of the catalogue's own files would destroy it: a name of the data
// folder that the catalogue uses (whether it exists or not), or a file that is one of its files
// under another name (a link, the folder mounted elsewhere).
void refuseCatalogueFile(const std::string& output, const std::string& folder) {
    // A name counts as the catalogue's when it ends with one of these suffixes; for example
    // "notes.inf" does, "notes.txt" does not.
    const auto ownName = [](std::string_view name) {
        for (const char* kept :
             {".dat", ".art", ".arn", ".inf", ".top", ".journal", ".lock", ".pemla-tmp", ".del"}) {
            if (name.ends_with(kept)) return true;
        }
        return false;
    };
    const auto same = [](const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    };
    namespace io = catalogue::file_io;
    struct stat target {};
    struct stat place {};
    struct stat data {};
    // The first test needs no file at the output path. It refuses a catalogue suffix whose
    // containing folder has the data folder's device and inode, even when reached by another path
    // to that folder.
    bool refused = ownName(io::baseName(output)) &&
                   ::stat(io::folderOf(output).c_str(), &place) == 0 &&
                   ::stat(folder.c_str(), &data) == 0 && same(place, data);
    // The second test runs only when the output exists. It lstats every data-folder entry with a
    // catalogue suffix and compares its device and inode with the output's, which catches a hard
    // link to a catalogue file. Once one entry matches, `refused ||` skips the lstat of the rest.
    if (!refused && ::lstat(output.c_str(), &target) == 0) {
        std::error_code ec;
        // With the error_code form, a folder that cannot be listed gives an empty loop instead of
        // an exception.
        for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
            struct stat st {};
            refused = refused || (ownName(item.path().filename().native()) &&
                                  ::lstat(item.path().c_str(), &st) == 0 && same(st, target));
        }
    }
    if (refused) {
        throw Failure{"The file \"" + output +
                      "\" is one of the catalogue's own files; choose another name."};
    }
}

std::string quotedNames(const std::vector<std::string>& names) {
    std::string text;
    // For example, {"Title", "Year"} gives "Title", "Year" with each name in double quotes, and an
    // empty vector gives "none".
    for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text.empty() ? "none" : text;
}

// What the import reads the file as, which column or template fills each field, and which
// columns it leaves unused: one line each, in UTF-8.
std::string mappingLines(const catalogue::ImportResult& plan) {
    using Kind = catalogue::FieldFill::Kind;
    const char d = plan.delimiter;
    // Comma, semicolon and tab are named in words, and any other delimiter is quoted. For example
    // '|' prints as "|" in double quotes.
    std::string text = std::string("read as ") + catalogue::encodingName(plan.encoding) +
                       (plan.byteOrderMark ? " (with a byte order mark)" : "") +
                       ", fields separated by " +
                       (d == ','    ? "commas"
                        : d == ';'  ? "semicolons"
                        : d == '\t' ? "tabs"
                                    : "\"" + std::string(1, d) + "\"") +
                       "\n";
    // Each field is shown in one of four ways: the column that fills it; the template; left empty
    // by an explicit "--map field="; or left empty because no column bore any of its synonyms.
    for (std::size_t k = 0; k < plan.mapping.fields.size(); ++k) {
        const catalogue::FieldFill& fill = plan.mapping.fields[k];
        text.append(catalogue::kImportFields[k]).append(": ");
        if (fill.kind == Kind::Column) {
            text += "column \"" + plan.columns[fill.column] + "\"\n";
        } else if (fill.kind == Kind::Template) {
            text += "template \"" + fill.text + "\"\n";
        } else if (fill.chosen) {
            text += "left empty (--map " + std::string(catalogue::kImportFields[k]) + "=)\n";
        } else {
            std::vector<std::string> synonyms;
            // Empty strings in kFieldSynonyms are skipped, so only real synonyms are listed.
            for (const std::string_view synonym : catalogue::kFieldSynonyms[k]) {
                if (!synonym.empty()) synonyms.emplace_back(synonym);
            }
            text += "left empty (no column " + quotedNames(synonyms) + ")\n";
        }
    }
    // mapping.used is indexed like plan.columns; every column no field drew on is listed.
    std::vector<std::string> unused;
    for (std::size_t c = 0; c < plan.columns.size(); ++c) {
        if (!plan.mapping.used[c]) unused.push_back(plan.columns[c]);
    }
    return text + "columns not used: " + quotedNames(unused) + "\n";
}

}  // namespace

void resolveCommandFiles(CommandLine& line) {
    std::error_code ec;
    // Only a file that was given is made absolute, and only an --output that was given. absolute()
    // joins the path to the current folder without resolving links or "..".
    if (!line.file.empty()) line.file = std::filesystem::absolute(line.file, ec).string();
    if (line.outputFile)
        *line.outputFile = std::filesystem::absolute(*line.outputFile, ec).string();
}

// Only reads the catalogue, so it opens the folder without writing and runs even while a window
// holds the lock. The whole report is built before any output is opened or written, so a list that
// cannot be read leaves the output file untouched.
int exportCommand(const CommandLine& line, const std::string& folder, std::ostream& out,
                  std::ostream& err, catalogue::Sys& sys) {
    catalogue::clearUpperVectorHalves();
    try {
        catalogue::Store store(folder, sys);
        const auto lock = openCatalogue(store, err, false);
        // The typed name becomes Latin-1 first, and is then matched case-insensitively against the
        // index.
        const std::string list = listedName(store, listName(line.list));
        const std::string bytes = exportBytes(line, store, list, err);
        if (line.outputFile) {
            // The output is checked against the catalogue's own files just before writing, after
            // the report succeeded.
            refuseCatalogueFile(*line.outputFile, folder);
            try {
                catalogue::writeFileAtomically(*line.outputFile, bytes, store.sys());
            } catch (const catalogue::CatalogueError& e) {
                throw Failure{"The file \"" + *line.outputFile +
                              "\" could not be written: " + e.reason() + "."};
            }
        } else if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) {
            // write() and flush() return the stream, which tests false when either step failed.
            throw Failure{"Standard output could not be written."};
        }
        return 0;
    } catch (const Failure& f) {
        err << "pemla: " << f.message << '\n';
    } catch (const catalogue::CatalogueError& e) {
        err << "pemla: " << fileError(e) << '\n';
    }
    return 1;
}

// The search text becomes Latin-1, and the field's name becomes its position in kFieldNames. That
// position is a valid Field because parseCommandLine accepts only names from that array, and the
// default "any" is one of them.
int findCommand(const CommandLine& line, const std::string& folder, std::ostream& out,
                std::ostream& err, catalogue::Sys& sys) {
    catalogue::clearUpperVectorHalves();
    try {
        finding::Query query;
        query.text =
            typedLatin1(line.text, "text", "which no entry can hold (the lists are Latin-1).");
        query.field = static_cast<finding::Field>(
            std::ranges::find(finding::kFieldNames, line.field) - std::begin(finding::kFieldNames));
        query.exact = line.exact;
        catalogue::Store store(folder, sys);
        // find only reads, so it also runs on a folder another copy holds, taking the files as
        // they are.
        const auto lock = openCatalogue(store, err, false);
        // Only the entries that may match are indexed: the search reads each list once.
        const finding::FindIndex index(store, query);
        if (line.scope) {
            const std::string name = listName(*line.scope);
            // The index is built over every list; --list only narrows the query afterwards,
            // through the position listNamed returns.
            query.list = index.listNamed(name);
            if (!query.list) {
                throw Failure{"There is no list \"" + latin1ToUtf8(name) +
                              "\" in the data folder \"" + folder + "\"."};
            }
        }
        const std::vector<std::string> lists = index.lists();
        for (const finding::Problem& problem : index.problems()) {
            // With --list, only the problems of that one list are reported.
            if (query.list && lists[*query.list] != problem.list) continue;
            err << "pemla: The file \"" << problem.file
                << "\" could not be read: " << problem.reason << "; the list \""
                << latin1ToUtf8(problem.list)
                << (problem.listSearched ? "\" was searched without its article numbers.\n"
                                         : "\" was not searched.\n");
        }
        const std::vector<finding::Hit> hits = index.find(query);
        catalogue::WholeText csv;
        // csv is only filled with --csv; otherwise the loop below appends the tab-separated lines
        // to the start that csv.finish() gives.
        if (line.csv) finding::writeFoundCsv(index, hits, csv);
        std::string text = csv.finish();
        // With --csv the loop runs over an empty vector, so the hits are not written twice.
        for (const finding::Hit hit : line.csv ? std::vector<finding::Hit>() : hits) {
            const finding::FoundEntry e = index.entry(hit);
            std::string tabbed;
            for (const std::string_view field :
                 {e.list, e.article, e.title, e.type, e.discs, e.information}) {
                tabbed.append(field).push_back('\t');
            }
            // The tab after the sixth field becomes the line's newline. For example, the fields
            // Jazz, 12, Blue, CD, 1 and an empty information give "Jazz\t12\tBlue\tCD\t1\t\n". The
            // Latin-1 line is then converted to UTF-8 once.
            tabbed.back() = '\n';
            text += latin1ToUtf8(tabbed);
        }
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
            throw Failure{"Standard output could not be written."};
        }
        // No hits gives 1 even after file problems were reported; 2 is kept for a search that
        // could not run.
        return hits.empty() ? 1 : 0;
    } catch (const Failure& f) {
        err << "pemla: " << f.message << '\n';
    } catch (const catalogue::CatalogueError& e) {
        err << "pemla: " << fileError(e) << '\n';
    }
    return 2;
}

// The list name is converted and the CSV file read before the store is opened and locked, so a bad
// name or an unreadable file fails without touching the folder. planImport judges every row
// without writing, and commitImport writes the plan only after no problem was found.
int importCommand(const CommandLine& line, const std::string& folder, std::ostream& out,
                  std::ostream& err, catalogue::Sys& sys) {
    catalogue::clearUpperVectorHalves();
    using Kind = catalogue::RowVerdict::Kind;
    try {
        const std::string name = listName(line.list);
        const std::string csv = readCsvFile(line.file, sys);
        catalogue::Store store(folder, sys);
        // Opens as a writer, so a folder held by a running copy is refused before anything is
        // planned.
        const auto lock = openCatalogue(store, err, true);
        catalogue::ImportOptions options;
        options.fields = line.fieldChoices;
        options.delimiter = line.delimiter;
        catalogue::ImportResult plan = catalogue::planImport(store, name, csv, options);
        // A problem with the --map choices ends at once with status 2, before anything is printed
        // on `out`.
        if (!plan.mapping.problem.empty()) {
            err << "pemla: " << plan.mapping.problem << '\n';
            return 2;
        }
        // Without a title column, the message adds the file's column names and the --map forms
        // that would name one.
        if (plan.noTitleColumn) {
            throw Failure{plan.problem + " The file's columns are " + quotedNames(plan.columns) +
                          "; say which column or template fills the titles with --map "
                          "title=COLUMN or --map \"title={COLUMN} ...\"."};
        }
        // The reading and the field choices are shown for both real and dry runs, but only when
        // the file has columns.
        if (!plan.columns.empty()) out << mappingLines(plan);
        if (line.dryRun) {
            std::string verdicts;
            for (const catalogue::RowVerdict& row : plan.rows) {
                verdicts +=
                    "line " + std::to_string(row.line) + ": " + catalogue::verdictText(row) + "\n";
            }
            out << latin1ToUtf8(verdicts);
        } else {
            for (const catalogue::RowVerdict& row : plan.rows) {
                // Outside a dry run, only the refused rows are listed, each with the CSV path, its
                // line number and its reason converted from Latin-1.
                if (row.kind == Kind::Added) continue;
                err << "pemla: " << line.file << " line " << row.line << ": "
                    << latin1ToUtf8(row.reason) << '\n';
            }
        }
        // A plan-wide problem stops here, after the row reasons are printed but before anything is
        // committed.
        if (!plan.problem.empty()) throw Failure{latin1ToUtf8(plan.problem)};
        if (!line.dryRun) catalogue::commitImport(store, plan);
        // For example, 10 rows with 7 added give 3 refused and status 3, 10 added give 0, and none
        // added gives 1.
        const std::size_t refused = plan.rows.size() - static_cast<std::size_t>(plan.added);
        const long duplicates = std::ranges::count_if(
            plan.rows,
            [](const catalogue::RowVerdict& row) { return row.kind == Kind::Duplicate; });
        // The duplicates are counted in the summary of a dry run only, for example: "Dry run,
        // nothing written: 7 rows would be added to the list "Jazz", 3 refused (2 duplicates)."
        out << (line.dryRun ? "Dry run, nothing written: " : "") << plan.added
            << (plan.added == 1 ? " row" : " rows") << (line.dryRun ? " would be" : "")
            << " added to the list \"" << latin1ToUtf8(plan.list) << "\""
            << (plan.created ? " (a new list)" : "") << ", " << refused << " refused"
            << (line.dryRun ? " (" + std::to_string(duplicates) + " duplicate" +
                                  (duplicates == 1 ? ")" : "s)")
                            : "")
            << ".\n";
        if (refused == 0) return 0;
        return plan.added > 0 ? 3 : 1;
    } catch (const Failure& f) {
        err << "pemla: " << f.message << '\n';
    } catch (const catalogue::ChangedOnDisk& e) {
        // This handler is checked before the general CatalogueError one, so a file changed during
        // the import gets its own message.
        err << "pemla: The file \"" << e.file()
            << "\" was changed by another program while the import ran: nothing was imported. "
               "Run the import again.\n";
    } catch (const catalogue::CatalogueError& e) {
        err << "pemla: " << fileError(e) << " Nothing was imported.\n";
    }
    return 1;
}

}  // namespace app
