/*
 * Compares and searches Latin-1 text ignoring letter case by folding each byte with foldByte.
 * Equality folds pair by pair once the sizes match, and search folds the needle once before
 * findFolded scans with list_order's fold table.
 */
#include "catalogue/latin1.h"

#include <algorithm>

#include "catalogue/byte_scan.h"

namespace catalogue {

namespace {

struct FoldEqual {
    bool operator()(char a, char b) const {
        return foldByte(static_cast<unsigned char>(a)) == foldByte(static_cast<unsigned char>(b));
    }
};

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Texts compared ignoring case are mostly spelt alike: the plain comparison settles those.
    return a == b || std::equal(a.begin(), a.end(), b.begin(), FoldEqual{});
}

std::size_t findIgnoreCase(std::string_view hay, std::string_view needle, std::size_t from) {
    // A start beyond the end finds nothing.
    if (from > hay.size()) return std::string_view::npos;
    std::string folded(needle);
    for (char& c : folded) c = static_cast<char>(foldByte(static_cast<unsigned char>(c)));
    return findFolded(hay, folded, list_order::kFoldTable, from);
}

}  // namespace catalogue
