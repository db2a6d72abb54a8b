/*
 * Builds the paytable window: a label showing the embedded paytable picture and a default button
 * that closes it. Opening it disables the main window and makes a fresh window each time. The
 * close button and Form_QueryUnload both enable the main window again.
 */
#include "shell/paytable_window.h"

#include "shell/assets.h"
#include "shell/zarnel.h"

#include <QLabel>
#include <QPushButton>

namespace zrn {

ZarnelPays::ZarnelPays(Zarnel& zarnel) : z(zarnel) {
    registerWindowFonts();
    setStyleSheet(goldButtonStyle());
    setObjectName("zarnelpays");
    setWindowTitle("ZARNEL PAYTABLE");
    setFixedSize(px(8985), px(6780));
    pays = new QLabel(this);
    pays->setPixmap(picture("paytable"));
    pays->setGeometry(0, 0, 603, 452);

    btnunloadpays = new QPushButton("Close Paytable", this);
    QFont font("Liberation Serif");
    font.setPixelSize(15);
    font.setBold(true);
    btnunloadpays->setFont(font);
    btnunloadpays->setGeometry(twipsRect(6240, 840, 2475, 405));
    btnunloadpays->setDefault(true);
    connect(btnunloadpays, &QPushButton::clicked, this, &ZarnelPays::btnunloadpays_Click);
}

void ZarnelPays::btnunloadpays_Click() {
    z.setEnabled(true);
    unload();
}

void ZarnelPays::Form_QueryUnload() {
    z.setEnabled(true);
}

void Zarnel::mnuptble_Click() {
    if (freespinmode || shuttingDown) return;
    playsound(124);
    pannomoney->hide();
    setEnabled(false);
    // Assigning the new window destroys any earlier one still held.
    zarnelpays = std::make_unique<ZarnelPays>(*this);
    zarnelpays->show();
    centreOver(*zarnelpays, *this);
}

} // namespace zrn
