/*
 * Builds the "last added" section of an export: a fixed banner, a heading showing the typed
 * amount, and a table of the newest entries read backwards from the entry text. The section is
 * then placed before or after the report. BuildLastAdded is the entry point. lastAddedFor parses
 * the amount, refuses one larger than the title count, and floors it to a row count.
 * lastAddedSection draws the table with or without the information column, and placeLastAdded
 * joins the section to the report.
 */
#include "report/last_added.h"

#include <cmath>

#include "catalogue/file_text.h"
#include "catalogue/records.h"
#include "report/report_table.h"

namespace exporting {

namespace {

using catalogue::kCrLf;
using catalogue::Line;
using catalogue::lineAt;
constexpr auto npos = std::string_view::npos;

constexpr std::string_view kBanner[] = {
    "  __|_____________                                           _____________|__",
    "    |            /__:_                                   _:__\\            |",
    "    |               |                                     |               |",
    "    |               |  -[ r e s c e n t . t i t l e s ]-  |               |",
    "   _|___            |                                     |            ___|_",
    "    :  /____________|__                                 __|____________\\  :",
    "                    |                                     |",
};
// The banner line widths are checked at compile time, so an edit that changes them fails to build.
static_assert(kBanner[0].size() == 77 && kBanner[4].size() == 76 && kBanner[6].size() == 59);

// The entry's lines after its title line are taken by position, markers untested.
std::string_view withoutMarker(std::string_view line) {
    // A line of three bytes or fewer gives an empty cell; a longer line loses its first three
    // bytes.
    return line.size() > 3 ? line.substr(3) : std::string_view();
}

std::string numberCell(long k) {
    const std::string digits = std::to_string(k);
    // The cell is six wide for one- and two-digit numbers: 7 gives "|  7 |" and 12 gives "| 12 |".
    return (k < 10 ? "|  " : "| ") + digits + " |";
}

}  // namespace

double lastAddedAmount(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return catalogue::readDecimal(text.substr(i)).value;
}

std::string lastAddedSection(std::string_view entryText, std::string_view amountText, long rows,
                             bool information) {
    // The section starts with CR LF, so it begins on its own line wherever it is placed.
    std::string s(kCrLf);
    for (std::string_view line : kBanner) s.append(line).append(kCrLf);
    s.append(kCrLf);

    s.append(".-[").append(amountText);
    // A one-character amount gets one more dash than a two-character one, so "5" and "10" give
    // headings of equal width. Longer amounts widen the heading line.
    if (amountText.size() == 2) {
        s.append(information
                     ? " LAST ADDED TITLES]---------.------------------.------.-----------------."
                     : " LAST ADDED TITLES]---------------------------.------------------.------.");
    } else {
        s.append(
            information
                ? " LAST ADDED TITLES]----------.------------------.------.-----------------."
                : " LAST ADDED TITLES]----------------------------.------------------.------.");
    }
    s.append(kCrLf);
    s.append(
        information
            ? "| nr |tiTLE                      |tYPE              |dISC's|iNFORMATiOn      |"
            : "| nr |tiTLE                                        |tYPE              |dISC's|");
    s.append(kCrLf);
    s.append(
        information
            ? ">----+---------------------------+------------------+------+-----------------<"
            : ">----+---------------------------------------------+------------------+------<");
    s.append(kCrLf);

    // Entries stand in the order they were added, so walking back from the end of the text
    // gives the newest first. The rows stop early when the text runs out of entries.
    std::size_t searchFrom = entryText.size();
    for (long k = 1; k <= rows; ++k) {
        const std::size_t at = entryText.rfind(catalogue::kTitleTag, searchFrom);
        if (at == npos) break;
        const Line title = lineAt(entryText, at);
        // The type, discs and information lines are taken by position after the title line,
        // whatever they hold.
        const Line type = lineAt(entryText, title.next);
        const Line discs = lineAt(entryText, type.next);
        const Line info = lineAt(entryText, discs.next);

        s.append(numberCell(k));
        const std::string_view name = title.text.substr(catalogue::kTitleTag.size());
        // The title is cut to 26 and padded to 27 with the information column, and padded to 45
        // without it.
        s.append(information ? padded(firstChars(name, 26), 27) : padded(name, 45));
        s.append("|").append(padded(firstChars(withoutMarker(type.text), 17), 18));
        s.append("|  ").append(padded(firstChars(withoutMarker(discs.text), 6), 4));
        if (information) {
            s.append("|").append(padded(firstChars(withoutMarker(info.text), 16), 17));
        }
        s.append("|").append(kCrLf);

        // A tag at position 0 is the first entry. Stopping here keeps at - 1 from wrapping around
        // the unsigned size.
        if (at == 0) break;
        // Searching from one byte before this tag keeps rfind from finding the same tag again.
        searchFrom = at - 1;
    }

    s.append(
        information
            ? "'----'---------------------------'------------------'------'-----------------'"
            : "'----'---------------------------------------------'------------------'------'");
    s.append(kCrLf);
    return s;
}

std::string placeLastAdded(std::string_view report, std::string_view section,
                           std::string_view position) {
    std::string out;
    out.reserve(report.size() + section.size() + 2);
    // Only the exact text "Top" puts the section first, with an extra CR LF after it. "Bottom" or
    // anything else appends the section with nothing between.
    if (position == "Top") {
        out.append(section).append(kCrLf).append(report);
    } else {
        out.append(report).append(section);
    }
    return out;
}

std::optional<std::string> lastAddedFor(std::string_view entryText, const LastAddedRequest& request,
                                        bool& refused) {
    refused = false;
    if (!request.include) return std::nullopt;
    const double amount = lastAddedAmount(request.amountText);
    // With 5 titles, "6" and "5.7" are refused, while "4.5" gives 4 rows. A zero or negative
    // amount gives 0 rows, leaving only the heading and the frame.
    if (amount > static_cast<double>(request.titleCount)) {
        refused = true;
        return std::nullopt;
    }
    const long rows = amount >= 1 ? static_cast<long>(std::floor(amount)) : 0;
    return lastAddedSection(entryText, request.amountText, rows, request.information);
}

LastAddedResult BuildLastAdded(std::string_view entryText, std::string report,
                               const LastAddedRequest& request) {
    // The report is moved in, and lastAddedFor writes the refused flag straight into the result.
    LastAddedResult result{std::move(report), false};
    if (const std::optional<std::string> section =
            lastAddedFor(entryText, request, result.refused)) {
        result.report = placeLastAdded(result.report, *section, request.position);
    }
    return result;
}

}  // namespace exporting
