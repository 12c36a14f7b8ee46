#include "highscore_disk/own_mount_namespace.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

namespace vantaborne::testing {
namespace {

bool makeOwnMountNamespace() {
    // Mounts made here stay here: nothing propagates back to the machine's namespace.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace

bool ownMountNamespace() {
    static const bool made = makeOwnMountNamespace();
    return made;
}

} // namespace vantaborne::testing

int main(int argc, char** argv) {
    vantaborne::testing::ownMountNamespace(); // before gtest starts any thread or test
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
