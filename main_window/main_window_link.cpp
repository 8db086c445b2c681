/*
 * Wires a dialog window's load and unload events so that the main window is disabled around the
 * dialog's own onLoad and onUnload.
 */
#include "main_window/main_window_link.h"

namespace main_window {

MainWindowDialog::MainWindowDialog(ui::Window& window, MainWindowLink& main) : main_(main) {
    window.onLoad = [this] {
        main_.setEnabled(false);
        onLoad();
    };
    window.onUnload = [this] {
        onUnload();
        main_.setEnabled(true);
        main_.bringToFront();
    };
}

}  // namespace main_window
