#pragma once

#include <memory>

#include "search/article_search_dialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace app {

// The article-number search dialog's widgets, laid out, with their control adapters. The dialog
// is a top-level window kept above `owner` (the main window).
class SearchView {
  public:
    explicit SearchView(QWidget* owner);
    ~SearchView();

    search::ArticleSearchDialogControls controls();
    QWidget* widget() const { return window_.get(); }

    QFrame* frame;
    QLineEdit* articleNumberEdit;
    QLabel* hintLabel;
    QPushButton* searchButton;
    QPushButton* cancelButton;
    QLineEdit* foundTitleEdit;

  private:
    std::unique_ptr<QWidget> window_;
    struct Adapters;
    std::unique_ptr<Adapters> a_;
};

}  // namespace app
