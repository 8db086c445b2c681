// Any bytes as lines of text, sorted both ways: the list order's sort puts them as a plain stable
// sort by itemLess() does, equal texts in the order they came.
#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "list_order/list_order.h"

void fuzzOne(const std::string& bytes) {
    if (bytes.empty()) return;
    const bool descending = (bytes[0] & 1) != 0;
    std::vector<std::string_view> texts;
    std::string_view rest = std::string_view(bytes).substr(1);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        texts.push_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::vector<std::size_t> expected(texts.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
        return descending ? list_order::itemLess(texts[b], texts[a])
                          : list_order::itemLess(texts[a], texts[b]);
    });
    check(list_order::sortedOrder(texts, descending) == expected);
}
