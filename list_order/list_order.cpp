#include "list_order/list_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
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

// Compares the folded texts from byte `from` on: negative, zero or positive.
int compareFolded(std::string_view a, std::string_view b, std::size_t from) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = from; i < n; ++i) {
        const unsigned char fa = kFoldTable[static_cast<unsigned char>(a[i])];
        const unsigned char fb = kFoldTable[static_cast<unsigned char>(b[i])];
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

std::vector<std::size_t> sortedOrder(const std::vector<std::string_view>& texts, bool descending) {
    // Eight folded bytes of a text from `at`, as a number whose order is theirs: the first byte
    // highest, zeros past the end.
    const auto bytesFrom = [](std::string_view text, std::size_t at) {
        std::uint64_t bytes = 0;
        for (std::size_t b = at; b < at + 8; ++b) {
            bytes = bytes << 8 |
                    (b < text.size() ? kFoldTable[static_cast<unsigned char>(text[b])] : 0);
        }
        return bytes;
    };
    // Each text stands for itself as eight of its folded bytes, its index, and its length as far
    // as bytes are dealt (64).
    struct Head {
        std::uint64_t bytes;
        std::uint32_t item, size;
    };
    const std::size_t count = texts.size();
    if (count > UINT32_MAX) throw std::length_error("too many texts to sort");
    const auto text = [&](const Head& h) { return texts[h.item]; };
    // The first eight bytes go into the heads, the next sixteen aside, all read while the texts
    // are read in their order: most texts are told apart by then, and the texts are read again
    // only past there.
    std::vector<Head> heads(count);
    std::vector<std::array<std::uint64_t, 2>> aside(count);
    for (std::size_t i = 0; i < count; ++i) {
        heads[i] = {bytesFrom(texts[i], 0), static_cast<std::uint32_t>(i),
                    static_cast<std::uint32_t>(std::min<std::size_t>(texts[i].size(), 64))};
        if (texts[i].size() > 8) aside[i] = {bytesFrom(texts[i], 8), bytesFrom(texts[i], 16)};
    }
    const auto load = [&](Head& h, std::size_t at) {
        h.bytes = at < 24 ? aside[h.item][at / 8 - 1] : bytesFrom(text(h), at);
    };
    // Which run byte `at` deals a head into: the folded byte plus one, or 0 once the text has
    // ended; the other way round when descending.
    const auto runOf = [descending](const Head& h, std::size_t at) -> std::size_t {
        const std::size_t byte =
            at >= h.size ? 0
                         : (static_cast<std::size_t>(h.bytes >> (56 - 8 * (at % 8))) & 0xFF) + 1;
        return descending ? 256 - byte : byte;
    };
    const std::size_t endedRun = descending ? 256 : 0;
    const auto allSame = [&](auto from, auto to) {
        return std::all_of(from, to, [&](const Head& h) { return text(h) == text(*from); });
    };
    // The heads are put in order one folded byte at a time, from the first: each byte deals a
    // run of heads that share the bytes before it into the runs that share it too, keeping the
    // order they had, and every eight bytes the run's heads take the next eight. Where the
    // whole run shares some bytes, it moves past them at once. Short runs, and runs still
    // together after 64 bytes, are sorted by comparing.
    std::vector<Head> spare(count);
    const auto deal = [&](const auto& self, std::size_t from, std::size_t to, std::size_t at) {
        const auto first = heads.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = heads.begin() + static_cast<std::ptrdiff_t>(to);
        if (to - from < 64 || at == 64) {
            if (allSame(first, last)) return;
            // The texts' order (itemLess(), or its reverse), then the index; the bytes before
            // `at` are the same.
            std::sort(first, last, [&](const Head& a, const Head& b) {
                int order = compareFolded(text(a), text(b), at);
                if (order == 0) order = text(a).compare(text(b));
                if (order != 0) return descending ? order > 0 : order < 0;
                return a.item < b.item;
            });
            return;
        }
        if (at % 8 == 0 && at > 0) {
            for (auto h = first; h != last; ++h) {
                if (h->size > at) load(*h, at);
            }
        }
        std::array<std::size_t, 258> places{};
        std::uint64_t differs = 0;
        std::size_t shortest = 64;
        for (auto h = first; h != last; ++h) {
            ++places[runOf(*h, at) + 1];
            differs |= h->bytes ^ first->bytes;
            shortest = std::min<std::size_t>(shortest, h->size);
        }
        if (places[endedRun + 1] == to - from) {
            // All ended, so equal when folded: in order already unless their bytes differ.
            if (!allSame(first, last)) {
                std::stable_sort(first, last, [&](const Head& a, const Head& b) {
                    return descending ? text(b) < text(a) : text(a) < text(b);
                });
            }
            return;
        }
        if (std::find(places.begin(), places.end(), to - from) != places.end()) {
            const std::size_t shared = differs != 0 ? std::countl_zero(differs) / 8 : 8;
            self(self, from, to, std::max(at + 1, std::min(at / 8 * 8 + shared, shortest)));
            return;
        }
        for (std::size_t r = 1; r < places.size(); ++r) places[r] += places[r - 1];
        std::array<std::size_t, 258> next = places;
        for (auto h = first; h != last; ++h) spare[from + next[runOf(*h, at)]++] = *h;
        std::copy(spare.begin() + static_cast<std::ptrdiff_t>(from),
                  spare.begin() + static_cast<std::ptrdiff_t>(to), first);
        for (std::size_t r = 0; r + 1 < places.size(); ++r) {
            if (places[r + 1] > places[r])
                self(self, from + places[r], from + places[r + 1], at + 1);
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
