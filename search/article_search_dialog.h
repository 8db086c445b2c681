#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/store.h"
#include "main_window/main_window_link.h"
#include "ui/controls.h"
#include "ui/platform.h"

// The dialog that finds the title carrying an article number in the selected list.
namespace search {

struct ArticleSearchDialogControls {
    ui::Window& window;
    ui::TextBox& articleNumberEdit;  // read-only
    ui::Label& hintLabel;
    ui::Button& searchButton;
    ui::Button& cancelButton;
    ui::TextBox& foundTitleEdit;
};

inline constexpr const char* kSearchCaption = "Search article number";
inline constexpr const char* kSearchHint = "Enter article number and click search.";
inline constexpr const char* kNotFound = "Can't found that article number!";

// What a search of `articleText` (a CR LF, then the article file's text) for `number` shows:
// the start of the line holding the first occurrence, ignoring case, up to four characters before
// it; for a whole article number that is its title. Empty when the occurrence begins within the
// first four characters of its line. Nothing when `number` is empty or does not occur.
std::optional<std::string> titleBefore(std::string_view articleText, std::string_view number);

class ArticleSearchDialog : public main_window::MainWindowDialog {
  public:
    // Sets the captions and the number limit and wires the dialog's events to its handlers.
    ArticleSearchDialog(const ArticleSearchDialogControls& controls, ui::Platform& platform,
                        catalogue::Store& store, main_window::MainWindowLink& main);

    // Opening: the selected list's article file is read once. When it cannot be read, a message
    // names the file and the dialog closes again.
    void onLoad() override;
    // Every closing forgets the article text.
    void onUnload() override;

    // "Search": shows the title found in foundTitleEdit, or a message leaving foundTitleEdit as it
    // was.
    void onSearchClicked();
    // "Cancel": closes the dialog.
    void onCancelClicked();

    // The article text read when the dialog opened: CR LF, then each line followed by CR LF.
    const std::string& articleText() const { return articleText_; }

  private:
    ArticleSearchDialogControls c_;
    ui::Platform& platform_;
    catalogue::Store& store_;
    std::string articleText_;
};

}  // namespace search
