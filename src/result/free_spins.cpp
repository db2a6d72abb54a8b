// The free-spin feature and the cell animations.
#include "shell/zarnel.h"

namespace zrn {

void Zarnel::buildFreeSpinControls(QWidget*) {}
void Zarnel::freeSpinAward() {}
void Zarnel::freeSpinCount() {}
void Zarnel::freeSpinHold() {}
void Zarnel::Timerrespin_Timer() {}
void Zarnel::Timerscatters_Timer() {}
void Zarnel::Timer4_Timer() {}
void Zarnel::timerwild_Timer() {}

} // namespace zrn
