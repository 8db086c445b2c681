#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line.h"
#include "catalogue/sys.h"

// The commands that work on the catalogue without any window: export, import and find.
namespace app {

// Makes the command's files absolute against the current folder, so they keep naming the same
// files once the program has entered its data folder.
void resolveCommandFiles(CommandLine& line);

// `pemla export`: writes the list's text report, HTML page (--html) or CSV (--csv) to the output
// file (atomically) or to `out`. The report takes the export dialog's settings from export.dat
// besides --html and --article-numbers. Returns 0, or 1 after a line on `err` naming what failed
// (no such list, a list file that cannot be read, an output that cannot be written).
int exportCommand(const CommandLine& line, const std::string& folder, std::ostream& out,
                  std::ostream& err, catalogue::Sys& sys = catalogue::realSys());

// `pemla import`: adds the CSV file's rows to the list in one transaction. Prints how many rows
// were added on `out` and each refused row with its line and reason on `err`. Returns 0 when every
// row was added, 3 when some were refused and the others added, 1 when nothing was written: also
// for a file of more than kMaxCsvBytes, one that is no file on disk (a FIFO, a device), and a
// list file or index that another program changed while the import ran.
int importCommand(const CommandLine& line, const std::string& folder, std::ostream& out,
                  std::ostream& err, catalogue::Sys& sys = catalogue::realSys());

// `pemla find`: prints every entry that holds the text in the chosen field (letter case and
// accents ignored unless --exact), one tab-separated line each in UTF-8, or with --csv the
// export's CSV with the list first; lists in the order of the list of lists, entries in each
// list's order. Each file that cannot be read is named on `err` and the other lists searched.
// Returns 0 when something matched, 1 when nothing did, and 2 after a line on `err` when the
// search could not be made: a text or list name that Latin-1 cannot hold, no such list, a list
// of lists that cannot be read, or standard output that cannot be written.
int findCommand(const CommandLine& line, const std::string& folder, std::ostream& out,
                std::ostream& err, catalogue::Sys& sys = catalogue::realSys());

}  // namespace app
