/*
 * Turns file bytes into lines, and into text with CR LF after every line. It also reads and writes
 * the numbers the list files hold. Both splitLines and toFileText walk the bytes with lineAt,
 * whose Line gives a line's text and the offset where the next one starts. The number writers put
 * a space before a non-negative value, where a minus would stand, and fileNumber adds one after.
 */
#include "catalogue/file_text.h"

#include <climits>
#include <string>

#include "catalogue/byte_scan.h"

namespace catalogue {

std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const Line line = lineAt(bytes, start);
        lines.push_back(line.text);
        start = line.next;
    }
    return lines;
}

namespace {

// Whether the bytes are a file text already: every CR followed by LF, and CR LF at the end. A file
// the program wrote always is, so it is taken whole rather than line by line.
bool isFileText(std::string_view bytes) {
    // findBareCr returning size() means it found no CR without an LF after it.
    return bytes.empty() || (bytes.ends_with(kCrLf) && findBareCr(bytes) == bytes.size());
}

}  // namespace

std::string toFileText(std::string&& bytes) {
    // Text that is already in file form is moved out, not copied.
    if (isFileText(bytes)) return std::move(bytes);
    return toFileText(std::string_view(bytes));
}

std::string toFileText(std::string_view bytes) {
    if (isFileText(bytes)) return std::string(bytes);
    std::string text;
    // The extra 2 is for the CR LF that a last line without one gains.
    text.reserve(bytes.size() + 2);
    for (std::size_t start = 0; start < bytes.size();) {
        const Line line = lineAt(bytes, start);
        text.append(line.text).append(kCrLf);
        start = line.next;
    }
    return text;
}

std::string forWriting(std::string&& text) {
    // Empty text stays empty rather than becoming a lone CR LF.
    if (!text.empty() && !text.ends_with(kCrLf)) text.append(kCrLf);
    return std::move(text);
}

std::string forWriting(std::string_view text) {
    return forWriting(std::string(text));
}

std::optional<long> firstNumber(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) {
        negative = bytes[i] == '-';
        ++i;
    }
    if (i >= bytes.size() || bytes[i] < '0' || bytes[i] > '9') return std::nullopt;
    long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        const int digit = bytes[i] - '0';
        // The check comes before the multiply. With value 922337203685477580 and digit 8,
        // (LONG_MAX - 8) / 10 is 922337203685477579, smaller than value, so nothing is returned
        // rather than a wrapped number.
        if (value > (LONG_MAX - digit) / 10) return std::nullopt;  // no such flag or count
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

Decimal readDecimal(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    bool negative = false;
    // Unlike firstNumber, this skips no leading spaces and needs no digit before the point: "-.5"
    // reads as -0.5, and "." leaves digits false with end at 1.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        d.value = d.value * 10 + (text[i] - '0');
        d.digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        // Each fraction digit is weighted 0.1, 0.01 and so on as a double, so "2.25" sums 2 + 0.2
        // + 0.05 and may carry binary rounding.
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
            d.value += (text[i] - '0') * scale;
            d.digits = true;
        }
    }
    if (negative) d.value = -d.value;
    d.end = i;
    return d;
}

long leadingNumber(std::string_view text) {
    return firstNumber(text).value_or(0);
}

std::string fileNumber(long value) {
    return labelNumber(value) + " ";
}

std::string labelNumber(long value) {
    // 7 gives " 7" and -7 gives "-7", so both take the same width; fileNumber makes the first " 7
    // ".
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

}  // namespace catalogue
