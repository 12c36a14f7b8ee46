#pragma once
// Marks the menu's key loop as running for as long as the guard lives, however the loop is
// left; the arrow handlers act only then.

#include "session/session.hpp"

namespace vantaborne {

class KeyLoopGuard {
public:
    explicit KeyLoopGuard(MenuState& menu) : menu_(menu) { menu_.keyLoopRunning = true; }
    ~KeyLoopGuard() { menu_.keyLoopRunning = false; }
    KeyLoopGuard(const KeyLoopGuard&) = delete;
    KeyLoopGuard& operator=(const KeyLoopGuard&) = delete;

private:
    MenuState& menu_;
};

} // namespace vantaborne
