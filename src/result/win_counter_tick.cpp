// The win meter counts a win up (or shows it at once) and then shows the credit with the win.
#include "result/win_counter.h"
#include "shell/zarnel.h"

#include <QLabel>

namespace zrn {

void Zarnel::Timerwincounter_Timer() {
    platform.pacer.yield();
    // Switched off during the yield (a new spin, the gamble, shutdown): this tick ends here.
    if (!Timerwincounter.isActive()) return;
    if (freespinmode) {
        freeSpinHold();
        return;
    }
    const CountTick tick = winCounterTick(*this, record.winroll);
    setCaption(LABWIN, QString::number(tick.shown));
    setCaption(lblwin, dollars(tick.shown));
    if (!tick.ended) return;
    showcredit();
    Timerwincounter.stop();
}

} // namespace zrn
