/*
 * Builds the about window in code and connects its two buttons. Zarnel opens it with the main
 * window disabled, and both OK and closing the window enable the main window again. Positions go
 * through twipsRect, and the fixed size goes through px.
 */
#include "shell/about_window.h"

#include "shell/assets.h"
#include "shell/url.h"
#include "shell/zarnel.h"

#include <QLabel>
#include <QPushButton>

namespace zrn {

namespace {

QFont serif(int pixelSize, bool bold) {
    QFont font("Liberation Serif");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

AboutZarnel::AboutZarnel(Zarnel& zarnel) : z(zarnel) {
    registerWindowFonts();
    setStyleSheet(goldButtonStyle());
    setObjectName("aboutzarnel");
    setFixedSize(px(5730), px(1425));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
    setPalette(palette);

    picIcon = new QLabel(this);
    picIcon->setGeometry(twipsRect(60, 120, 525, 525));
    // The icon is scaled to 35 by 35 pixels, keeping its aspect ratio, with smooth filtering.
    picIcon->setPixmap(picture("symbol_03").scaled(35, 35, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    lblTitle = new QLabel("Quandor_Zarnel", this);
    // Plain text format keeps the title from being read as rich text.
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setFont(serif(30, true));
    lblTitle->setGeometry(twipsRect(840, 120, 3465, 825));
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setGeometry(twipsRect(4320, 360, 1260, 345));
    // As the default button, OK answers the Enter key.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &AboutZarnel::cmdok_Click);

    Label2 = new QLabel("See More Quandor At :-", this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setFont(serif(14, false));
    Label2->setGeometry(twipsRect(180, 960, 2175, 375));

    cmdbrelto = new QPushButton("Brelto-Quandor", this);
    cmdbrelto->setFont(serif(14, true));
    cmdbrelto->setGeometry(twipsRect(2400, 960, 2715, 333));
    cmdbrelto->setToolTip(kMakerAddress);
    connect(cmdbrelto, &QPushButton::clicked, this, &AboutZarnel::cmdbrelto_Click);
}

void AboutZarnel::Form_Load() {
    setWindowTitle("About quandor_zarnel");
}

void AboutZarnel::cmdok_Click() {
    // OK and Form_QueryUnload both enable the main window again, which mnuabout_Click disabled.
    unload();
    z.setEnabled(true);
}

void AboutZarnel::Form_QueryUnload() {
    z.setEnabled(true);
}

void AboutZarnel::cmdbrelto_Click() {
    // Opens the same address that the button shows as its tooltip, through the platform's link
    // object, with z.informPlayer passed along.
    ExecuteLink(z.platform.link, kMakerAddress, z.informPlayer);
}

void Zarnel::mnuabout_Click() {
    // The about window does not open during free spins or shutdown.
    if (freespinmode || shuttingDown) return;
    playsound(124);
    // With the main window disabled, the about window takes the input until it closes.
    setEnabled(false);
    // A new window replaces any earlier one held in aboutzarnel.
    aboutzarnel = std::make_unique<AboutZarnel>(*this);
    aboutzarnel->Form_Load();
    aboutzarnel->show();
    // The window is centred over the main window after it is shown.
    centreOver(*aboutzarnel, *this);
}

} // namespace zrn
