#include "list_order/list_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace list_order {

bool itemLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char fa = foldByte(static_cast<unsigned char>(a[i]));
        const unsigned char fb = foldByte(static_cast<unsigned char>(b[i]));
        if (fa != fb) return fa < fb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

// Bytes `from` to `from` + 7 of a folded text as one number, the first byte highest and zeros
// past the text's end. Eight bytes are read from `from` on, past the end too: the caller keeps
// them readable.
std::uint64_t headPart(std::string_view text, std::size_t from) {
    if (from >= text.size()) return 0;
    const std::size_t length = std::min<std::size_t>(8, text.size() - from);
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + from, 8);
        if (length < 8) word &= ~std::uint64_t{0} >> (64 - 8 * length);
        return __builtin_bswap64(word);
    }
    std::uint64_t word = 0;
    for (std::size_t b = 0; b < 8; ++b) {
        word = word << 8 | (b < length ? static_cast<unsigned char>(text[from + b]) : 0u);
    }
    return word;
}

}  // namespace

std::vector<std::size_t> sortedOrder(const std::vector<std::string_view>& texts) {
    const std::size_t count = texts.size();
    const auto text = [&](std::size_t i) { return texts[i]; };
    // Every text folded once into one buffer; the sort then compares plain bytes, and mostly
    // only the first sixteen of them, held next to the text's number.
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) total += text(i).size();
    std::string folded(total + 16, '\0');  // sixteen bytes spare: each head is read whole
    std::vector<std::size_t> starts(count + 1);
    char* to = folded.data();
    for (std::size_t i = 0; i < count; ++i) {
        starts[i] = static_cast<std::size_t>(to - folded.data());
        for (const char c : text(i))
            *to++ = static_cast<char>(kFoldTable[static_cast<unsigned char>(c)]);
    }
    starts[count] = total;
    const auto key = [&](std::size_t i) {
        return std::string_view(folded).substr(starts[i], starts[i + 1] - starts[i]);
    };
    struct Head {
        // The first sixteen folded bytes, the first one highest; zeros after the text.
        std::uint64_t high, low;
        std::size_t item;
    };
    std::vector<Head> heads(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view k = key(i);
        heads[i] = {headPart(k, 0), headPart(k, 8), i};
    }
    // Heads that differ order the texts as their folded texts do (unsigned bytes, a shorter
    // prefix first); equal heads leave it to the whole texts, then to the texts themselves.
    const auto less = [&](const Head& a, const Head& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        const int byFold = key(a.item).compare(key(b.item));
        if (byFold != 0) return byFold < 0;
        const int byBytes = text(a.item).compare(text(b.item));
        return byBytes != 0 ? byBytes < 0 : a.item < b.item;
    };
    // Heads are put in order by their folded bytes one at a time, from the first, each byte
    // dealing a run of heads into the runs that share it, without a single comparison and
    // keeping the order of equal heads (a text that ends comes first); short runs, and long ones
    // past the 64th byte, are sorted by comparing. A run of one text throughout is in order.
    std::vector<Head> spare(count);
    const auto allSame = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from + 1; i < to; ++i) {
            if (heads[i].low != heads[from].low || text(heads[i].item) != text(heads[from].item))
                return false;
        }
        return true;
    };
    // The first sixteen bytes come from the head, zeros past the end included; the others,
    // shifted by one, from the folded text, 0 once it has ended.
    const auto byteOf = [&](const Head& h, std::size_t at) -> std::size_t {
        if (at >= 16) {
            const std::string_view k = key(h.item);
            return at < k.size() ? static_cast<unsigned char>(k[at]) + 1u : 0u;
        }
        return static_cast<std::size_t>((at < 8 ? h.high : h.low) >> (56 - 8 * (at % 8))) & 0xFF;
    };
    const auto deal = [&](const auto& self, std::size_t from, std::size_t to, std::size_t at) {
        if (to - from < 64 || at == 64) {
            if (!allSame(from, to)) std::sort(heads.begin() + from, heads.begin() + to, less);
            return;
        }
        std::array<std::size_t, 258> places{};
        for (std::size_t i = from; i < to; ++i) ++places[byteOf(heads[i], at) + 1];
        if (std::find(places.begin(), places.end(), to - from) != places.end()) {
            if (!allSame(from, to)) self(self, from, to, at + 1);
            return;
        }
        for (std::size_t d = 1; d < places.size(); ++d) places[d] += places[d - 1];
        std::array<std::size_t, 258> next = places;
        for (std::size_t i = from; i < to; ++i)
            spare[from + next[byteOf(heads[i], at)]++] = heads[i];
        std::copy(spare.begin() + from, spare.begin() + to, heads.begin() + from);
        for (std::size_t d = 0; d + 1 < places.size(); ++d) {
            if (places[d + 1] > places[d])
                self(self, from + places[d], from + places[d + 1], at + 1);
        }
    };
    deal(deal, 0, count, 0);
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = heads[i].item;
    return order;
}

Items::Items(const std::vector<std::string>& texts) {
    places_.reserve(texts.size());
    for (const std::string& text : texts) {
        places_.push_back({bytes_.size(), text.size()});
        bytes_ += text;
    }
    *this = Items(std::move(bytes_), std::move(places_));
}

Items::Items(std::string bytes, std::vector<Place> places) : bytes_(std::move(bytes)) {
    std::vector<std::string_view> texts;
    texts.reserve(places.size());
    for (const Place& p : places) texts.push_back(std::string_view(bytes_).substr(p.at, p.size));
    const std::vector<std::size_t> order = sortedOrder(texts);
    places_.reserve(places.size());
    for (const std::size_t i : order) places_.push_back(places[i]);
}

std::string_view Items::at(std::size_t i) const {
    if (i >= places_.size()) throw std::out_of_range("list item");
    return (*this)[i];
}

std::size_t Items::placeFor(std::string_view text) const {
    const auto place = std::upper_bound(places_.begin(), places_.end(), text,
                                        [&](std::string_view t, const Place& p) {
                                            return itemLess(t, {bytes_.data() + p.at, p.size});
                                        });
    return static_cast<std::size_t>(place - places_.begin());
}

std::size_t Items::find(std::string_view text) const {
    const auto place = std::lower_bound(places_.begin(), places_.end(), text,
                                        [&](const Place& p, std::string_view t) {
                                            return itemLess({bytes_.data() + p.at, p.size}, t);
                                        });
    const std::size_t index = static_cast<std::size_t>(place - places_.begin());
    return index < size() && (*this)[index] == text ? index : npos;
}

std::size_t Items::insert(std::string_view text) {
    const std::size_t index = placeFor(text);
    const Place added{bytes_.size(), text.size()};
    bytes_.append(text);  // may be one of these very texts: append copies before it frees
    places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(index), added);
    return index;
}

std::size_t Items::remove(std::string_view text) {
    const std::size_t index = find(text);
    if (index == npos) return npos;
    const auto place = places_.begin() + static_cast<std::ptrdiff_t>(index);
    unused_ += place->size;
    places_.erase(place);
    // Texts taken out leave their bytes behind; once they are most of the buffer, it is packed.
    if (unused_ > 4096 && unused_ > bytes_.size() / 2) {
        std::string packed;
        packed.reserve(bytes_.size() - unused_);
        for (Place& p : places_) {
            packed.append(bytes_, p.at, p.size);
            p.at = packed.size() - p.size;
        }
        bytes_ = std::move(packed);
        unused_ = 0;
    }
    return index;
}

std::vector<std::string> Items::strings() const {
    std::vector<std::string> texts;
    texts.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) texts.emplace_back((*this)[i]);
    return texts;
}

}  // namespace list_order
