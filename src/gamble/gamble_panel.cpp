// The gamble: staking the last win on a card.
#include "shell/zarnel.h"

namespace zrn {

void Zarnel::buildGamblePanel() {}
void Zarnel::doublebutton_MouseDown() {}

} // namespace zrn
