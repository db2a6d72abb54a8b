#pragma once
// The machine uses no message bus, but libraries it loads ask for the session bus at start (the sound
// library when it starts, the toolkit's accessibility bridge with the first widget).

namespace zrn {

// When no session bus can be found (no address in the environment, no socket in the runtime folder), the
// bus library would start one by forking a launcher from whichever thread asks first; a fork from a busy
// threaded process can hang it for good (as it does under the sanitizers). Points the library at an address
// that it refuses at once instead. A bus that the desktop provides is left alone. Call it first in main,
// before any thread starts (it changes the environment).
void keepSessionBusFromStarting();

} // namespace zrn
