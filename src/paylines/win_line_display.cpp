// The payline paths, the win-line display and the payline viewer.
#include "shell/zarnel.h"

namespace zrn {

void Zarnel::buildPaylineViewer(QWidget*) {}
void Zarnel::tmrlineflash_Timer() {}
void Zarnel::Mnupaylines_Click() {}

} // namespace zrn
