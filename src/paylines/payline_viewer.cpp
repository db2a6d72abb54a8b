// The payline viewer: the reel area is cleared and hovering a line tag draws that tag's path.
#include "shell/window_layout.h"
#include "shell/zarnel.h"

#include <QAction>
#include <QFontDatabase>
#include <QPushButton>

namespace zrn {

namespace {

constexpr layout::Place kReturnButton{720, 7680, 10995, 405};

void registerCaptionFont() {
    static const bool registered = QFontDatabase::addApplicationFont(":/fonts/LiberationSerif-Bold.ttf") >= 0;
    (void)registered;
}

QFont captionFont() {
    QFont font("Liberation Serif");
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

} // namespace

void Zarnel::buildPaylineViewer(QWidget* surface) {
    Btnreturn2game = new QPushButton(
        "Move Mouse Curser Over Line Markers To View PayLines ( CLICK TO RETURN TO GAME )", surface);
    Btnreturn2game->setGeometry(
        twipsRect(kReturnButton.left, kReturnButton.top, kReturnButton.width, kReturnButton.height));
    Btnreturn2game->setFocusPolicy(Qt::NoFocus);
    // A raised bevel that sinks while pressed.
    Btnreturn2game->setStyleSheet(
        "QPushButton { color: black; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f6f6, "
        "stop:1 #c4c4c4); border: 2px solid; border-color: #ffffff #6e6e6e #6e6e6e #ffffff; }"
        "QPushButton:pressed { background: #c4c4c4; border-color: #6e6e6e #ffffff #ffffff #6e6e6e; "
        "padding-top: 2px; padding-left: 2px; }");
    Btnreturn2game->hide();
    connect(Btnreturn2game, &QPushButton::clicked, this, &Zarnel::Btnreturn2game_Click);
    for (int k = 1; k <= 26; ++k)
        connect(lin[k], &PictureBox::mouseMoved, this, [this, k] { lin_MouseMove(k); });
}

bool Zarnel::inViewer() const {
    return viewerEntries > 0 || !Btnreturn2game->isHidden();
}

void Zarnel::Mnupaylines_Click() {
    // The free-spin feature plays in the game view, from its award to its take-win.
    if (shuttingDown || freespinslimit > 0) return;
    Busy viewing(*this);
    ScopedCount entering(viewerEntries);
    tmrlineflash.stop();
    tmrautospin.stop();
    for (int i = 1; i <= 6; ++i)
        Lineflash[i].visible = false;
    centralWidget()->update();
    platform.pacer.yield();
    for (int r = 1; r <= kReels; ++r)
        Picture[r]->setReelVisible(false);
    for (int r = 1; r <= kReels; ++r)
        Picture[r]->hide();
    for (int k = 1; k <= 26; ++k) {
        lin[k]->setEnabled(true);
        lin[k]->show();
    }
    platform.pacer.yield();
    panfreespin->hide();
    for (int cell = 1; cell <= kCells; ++cell)
        flasher[cell]->hide();
    keyPreview = false;
    mnuabout->setVisible(false);
    mnuptble->setVisible(false);
    Mnupaylines->setVisible(false);
    registerCaptionFont();
    Btnreturn2game->setFont(captionFont());
    Btnreturn2game->show();
    platform.pacer.yield();
}

void Zarnel::lin_MouseMove(int index) {
    if (index >= 1 && index <= 26) showline(index, true, true);
}

// During the free-spin feature the front panel stays hidden and the space bar dead until the take-win, as
// the award left them: an award won in a paid spin played on behind the viewer leaves the viewer this way.
void Zarnel::Btnreturn2game_Click() {
    const bool feature = freespinslimit > 0;
    switchOn(tmrlineflash);
    if (autoplaymode > 0 && !feature) switchOn(tmrautospin);
    for (int i = 1; i <= 6; ++i)
        Lineflash[i].visible = false;
    centralWidget()->update();
    for (int r = 1; r <= kReels; ++r)
        Picture[r]->setReelVisible(true);
    for (int r = 1; r <= kReels; ++r)
        Picture[r]->show();
    for (int cell = 1; cell <= kCells; ++cell)
        flasher[cell]->hide();
    if (!feature) {
        panfreespin->show();
        keyPreview = true;
        notes->setEnabled(true);
        coinsin->setEnabled(true);
    }
    mnuabout->setVisible(true);
    mnuptble->setVisible(true);
    Mnupaylines->setVisible(true);
    Btnreturn2game->hide();
    for (int k = 1; k <= 26; ++k) {
        lin[k]->setEnabled(false);
        lin[k]->show();
    }
}

} // namespace zrn
