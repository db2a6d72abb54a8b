// The about and paytable windows.
#include "shell/zarnel.h"

namespace zrn {

void Zarnel::mnuabout_Click() {}
void Zarnel::mnuptble_Click() {}

} // namespace zrn
