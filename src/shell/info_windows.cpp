// What the main window shares with its secondary windows.
#include "accounts/options_window.h"
#include "shell/about_window.h"
#include "shell/paytable_window.h"
#include "shell/zarnel.h"

namespace zrn {

QWidget* Zarnel::dialogOwner() {
    for (QWidget* window :
         std::initializer_list<QWidget*>{frmzarneloptions.get(), aboutzarnel.get(), zarnelpays.get()})
        if (window && window->isVisible()) return window;
    return this;
}

} // namespace zrn
