#pragma once
// Screens hand over to one another through this trampoline: a screen does its work and
// returns the screen that comes next, so any number of games and menu visits run at one
// constant stack depth.

namespace vantaborne {

struct Session;

class Screen {
public:
    using Procedure = Screen (*)(Session&);

    // The screen that runs next.
    static constexpr Screen next(Procedure procedure) { return Screen(procedure, 0); }
    // The program ends with this exit status.
    static constexpr Screen endProgram(int exitStatus) { return Screen(nullptr, exitStatus); }

    constexpr bool endsProgram() const { return procedure_ == nullptr; }
    constexpr int exitStatus() const { return exitStatus_; }
    constexpr Procedure procedure() const { return procedure_; }
    Screen run(Session& session) const { return procedure_(session); }

private:
    constexpr Screen(Procedure what, int status) : procedure_(what), exitStatus_(status) {}
    Procedure procedure_;
    int exitStatus_;
};

// Runs screens from `first` until one ends the program, and returns its exit status. A failure
// anywhere is caught here and shown on the error screen, which ends the program.
int runScreens(Session& session, Screen first);

} // namespace vantaborne
