#include "unprivileged.h"

#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace zrn::test {

Unprivileged::~Unprivileged() {
    if (!dropped) return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(groups.size(), groups.data()) != 0)
        std::abort();
    // A change of ids makes the process undumpable, which would keep the leak checker out of it.
    ::prctl(PR_SET_DUMPABLE, 1);
}

bool Unprivileged::drop() {
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return false;
    groups.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
    if (::getgroups(static_cast<int>(groups.size()), groups.data()) < 0) return false;
    dropped = true;
    return ::setgroups(0, nullptr) == 0 && ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0 &&
           ::geteuid() != 0;
}

} // namespace zrn::test
