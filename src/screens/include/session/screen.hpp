#pragma once
// Screens hand over to one another through this trampoline: a screen does its work and
// returns the screen that comes next, so any number of games and menu visits run at one
// constant stack depth. A program runs its game through runGame, the one way to run one.

#include "formats/game_error.hpp"
#include "platform/platform.hpp"

#include <optional>
#include <string>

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

// How a run of the game ended.
struct RunEnd {
    // The program's exit status: that of the screen that ended the program (the error
    // screen's included); 0 when the player quit where the game could not be seen; 1 when the
    // platform ended the run any other way.
    int status = 0;
    // How the platform ended the run; none when a screen did.
    std::optional<RunEnded::Reason> endedBy;
    // What the platform said of it (RunEnded::what); empty when a screen ended the run.
    std::string why;
    // The failure the error screen showed, when it was shown.
    std::optional<ErrorCode> failure;
    // Whether all of the last screen was left in view (Platform::finish).
    bool shownWhole = true;
};

// Runs the game of `session` from `first` to its end: the screens hand over until one ends
// the program; a failure anywhere is shown on the error screen, which ends it; a platform's
// RunEnded from any call ends it at once. Then `platform`, the one the session's console
// shows on (or the one beneath a platform of words that its console shows on), leaves the last
// screen standing.
RunEnd runGame(Session& session, Platform& platform, Screen first);

} // namespace vantaborne
