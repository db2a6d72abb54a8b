// The space bar spins with the current bet; a key counter keeps a held or repeated key from starting a
// second spin while one runs.
#include "shell/checked.h"
#include "shell/zarnel.h"

#include "spin/bet_tables.h"

#include <QLabel>

namespace zrn {

void Zarnel::Form_KeyPress(int& key) {
    // Behind the payline viewer a collect, a lost card or a coin may have switched the keys back on, but no
    // spin starts there: the key changes nothing on the hidden front panel either.
    if (freespinmode || inViewer()) return;
    if (betperline * lines > record.bank) {
        playsound(125);
        pannomoney->show();
        repaint();
        return;
    }
    autoplayon->setEnabled(false);
    add(keycount, 1);
    if (keycount > 1) return;
    if (key == ' ') {
        if (betButton(betperline) == 0) return;
        pressplay();
        keycount = 0;
        return;
    }
    key = ' ';
    keycount = 0;
}

} // namespace zrn
