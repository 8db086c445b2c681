// Any bytes as an article file: finding, renaming and removing a title's line.
#include "catalogue/file_text.h"
#include "catalogue/records.h"
#include "fuzz/fuzz_target.h"
#include "report/title_index.h"

void fuzzOne(const std::string& bytes) {
    const std::string text = catalogue::toFileText(bytes);
    // Lines come from the raw bytes, while every lookup runs on the converted text.
    for (std::string_view line : catalogue::splitLines(bytes)) {
        const std::size_t separator = line.find(catalogue::kArticleSeparator);
        if (separator == std::string_view::npos) continue;
        const std::string title(line.substr(0, separator));
        const auto number = catalogue::findArticleNumber(text, title);
        // Each title cut from a line with a separator must be found, with a number of at most four
        // characters, by both lookups alike.
        check(number && number->size() <= 4);
        check(exporting::ArticleIndex(text, 1).find(title) == *number);
        const std::size_t at = catalogue::findArticleLine(text, title);
        check(at != std::string::npos);
        // Removing the found line must shorten the text.
        check(catalogue::removeArticleLineAt(std::string(text), at).size() < text.size());
        const std::string renamed =
            catalogue::renameArticleLineAt(std::string(text), at, title.size(), "Other");
        // Renaming to "Other" must keep the same number, unless "ther#" already appears in the
        // text.
        check(text.find("ther#") != std::string::npos ||
              catalogue::findArticleNumber(renamed, "Other") == number);
        // Only the first line holding a separator is exercised for each input.
        break;
    }
}
