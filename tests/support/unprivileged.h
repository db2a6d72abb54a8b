#pragma once
// A test case that rests on permissions, which root passes every check of, runs as the user "nobody".
#include <sys/types.h>
#include <vector>

namespace zrn::test {

// The effective ids, which the permission checks use, change for the case and change back after it. Files
// of the case must be made after drop(), so that they belong to that user.
class Unprivileged {
public:
    Unprivileged() = default;
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    ~Unprivileged();
    // Run as root, becomes "nobody"; run as anyone else, stays as it is. False when it could not.
    bool drop();

private:
    bool dropped = false;
    std::vector<gid_t> groups;
};

} // namespace zrn::test
