#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/csv_text.h"
#include "catalogue/import_mapping.h"
#include "catalogue/store.h"

// Bringing a spreadsheet's rows into a list: every row added as the Add button adds an entry,
// all of them in one transaction.
namespace catalogue {

// The most bytes a CSV file for an import may hold: 32,768 lines of 256 bytes, the header and a
// full list's rows with room to spare. A row of the longest fields the window takes, every
// character two bytes of UTF-8 and every field quoted, with its article number, is 180 bytes.
inline constexpr std::size_t kMaxCsvBytes = std::size_t{8} << 20;

// What an import is told besides the file: the field choices, and the delimiter and encoding
// when they are not to be found from the file.
struct ImportOptions {
    FieldChoices fields;
    std::optional<char> delimiter;
    std::optional<TextEncoding> encoding;
};

// What becomes of one row.
struct RowVerdict {
    enum class Kind { Added, Duplicate, Refused };
    long line = 0;  // where the row starts in the file, from 1
    Kind kind = Kind::Added;
    char article[4] = {};  // Added: its article number
    long duplicateOf = 0;  // Duplicate: the line of the row added with that title, 0 for the list
    std::string reason;    // Duplicate and Refused: why, in Add's words
};

// A row's verdict in words, in the list's Latin-1: "added as O001", "duplicate of line 2",
// "duplicate of a title already in the list", "refused: REASON".
std::string verdictText(const RowVerdict& row);

// An import worked out without writing anything: what the file was read as, each row's verdict,
// and the files commitImport() writes.
struct ImportResult {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    char delimiter = ',';
    std::vector<std::string> columns;  // the header row's names, in UTF-8
    FieldMapping mapping;              // mapping.problem: the options cannot be used
    // Why nothing is imported (no header, no title column, a list that cannot be created, a new
    // list that no row passes); empty when the rows were gone through.
    std::string problem;
    bool noTitleColumn = false;
    std::string list;  // the list's name as the list index spells it
    bool created = false;
    int added = 0;
    std::vector<RowVerdict> rows;

    // What commitImport() writes, and the files it was computed from with their stamps.
    std::string index, entries, articles, counters;
    std::vector<std::pair<std::string, FileStamp>> read;
};

// The list an import adds to, as read for it: the texts the rows join and the stamps of the files
// they came from, or why a list the index does not hold cannot be created.
struct ImportTarget {
    std::string problem;
    std::string list;  // as the list index spells it
    bool created = false;
    std::string index, entries, articles, counters;
    std::vector<std::pair<std::string, FileStamp>> read;
};

// Reads the list's files; for a list the index does not hold, tries the name as Create does,
// with a probe file. Throws CatalogueError when a file cannot be read or the entry file ends
// inside an entry.
ImportTarget readImportTarget(Store& store, const std::string& list);

// Works out adding the rows of CSV file bytes to a list, and writes nothing. The file's text is
// decoded as CsvText finds (or `options` say), its delimiter found from the header row unless
// given, and its fields filled as mapColumns() says. Only when those can be used is the list
// asked for, from `readTarget` (so a window can read it once for many plans). A row is refused
// for what Add refuses, with the same words, and for a character outside ISO-8859-1; the others
// get article numbers in row order. Throws CatalogueError for a damaged counter record.
ImportResult planImport(std::string_view csvBytes, const ImportOptions& options,
                        const std::function<const ImportTarget&()>& readTarget);

// The same on `list` of the store, creating the list (information column set) when the index
// does not hold it; it writes nothing but the name probe of a new list. Throws CatalogueError
// when a file cannot be read.
ImportResult planImport(Store& store, const std::string& list, std::string_view csvBytes,
                        const ImportOptions& options = {});

// Writes a plan's rows together, when it has any and no problem. Throws CatalogueError when a
// file cannot be written, ChangedOnDisk when a file the plan read was changed since; nothing has
// changed then.
void commitImport(Store& store, ImportResult& plan);

// planImport() and then commitImport().
ImportResult importCsv(Store& store, const std::string& list, std::string_view csvBytes,
                       const ImportOptions& options = {});

}  // namespace catalogue
