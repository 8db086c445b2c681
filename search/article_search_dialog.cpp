#include "search/article_search_dialog.h"

#include "catalogue/catalogue_error.h"
#include "catalogue/latin1.h"
#include "catalogue/records.h"

namespace search {

std::optional<std::string> titleBefore(std::string_view articleText, std::string_view number) {
    // An empty number would "occur" before the first line; it names no article.
    if (number.empty()) return std::nullopt;
    const std::size_t match = catalogue::findIgnoreCase(articleText, number);
    if (match == std::string_view::npos) return std::nullopt;
    std::size_t lineStart = 0;
    if (match > 0) {
        const std::size_t lf = articleText.rfind('\n', match - 1);
        if (lf != std::string_view::npos) lineStart = lf + 1;
    }
    // An article line is title + "#*\" + number, so a title ends three characters before its
    // number. A match that begins sooner in its line has no title in front of it: it shows
    // nothing, as one beginning at the fourth character does.
    const std::size_t into = match - lineStart;
    const std::size_t length = into > 3 ? into - 3 : 0;
    return std::string(articleText.substr(lineStart, length));
}

ArticleSearchDialog::ArticleSearchDialog(const ArticleSearchDialogControls& controls,
                                         ui::Platform& platform, catalogue::Store& store,
                                         main_window::MainWindowLink& main)
    : MainWindowDialog(controls.window, main), c_(controls), platform_(platform), store_(store) {
    c_.window.setCaption(kSearchCaption);
    c_.articleNumberEdit.setMaxLength(4);
    c_.hintLabel.setCaption(kSearchHint);
    c_.searchButton.setCaption("Search");
    c_.cancelButton.setCaption("Cancel");

    c_.searchButton.onClick = [this] { onSearchClicked(); };
    c_.cancelButton.onClick = [this] { onCancelClicked(); };
}

void ArticleSearchDialog::onLoad() {
    c_.articleNumberEdit.setText("");
    c_.foundTitleEdit.setText("");
    c_.articleNumberEdit.setFocus();
    try {
        articleText_ = "\r\n" + store_.readText(catalogue::articleFile(main_.selectedList()));
    } catch (const catalogue::CatalogueError& error) {
        articleText_.clear();
        main_.showError(error.file(), error.reason());
        c_.window.unload();
    }
}

void ArticleSearchDialog::onUnload() {
    articleText_.clear();
}

void ArticleSearchDialog::onSearchClicked() {
    const std::optional<std::string> title = titleBefore(articleText_, c_.articleNumberEdit.text());
    if (!title) {
        platform_.messageBox(kNotFound, ui::kCritical, "Error");
        return;
    }
    c_.foundTitleEdit.setText(*title);
}

void ArticleSearchDialog::onCancelClicked() {
    c_.window.unload();
}

}  // namespace search
