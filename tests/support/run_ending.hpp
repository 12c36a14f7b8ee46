#pragma once
// How a call to a platform ended the run, for tests of the platforms' ways of ending one.

#include "platform/platform.hpp"

#include <optional>

namespace vantaborne::testing {

// The reason of the RunEnded that `call` threw; none when it returned.
template <class Call> std::optional<RunEnded::Reason> runEndingOf(Call&& call) {
    try {
        call();
    } catch (const RunEnded& ended) {
        return ended.reason();
    }
    return std::nullopt;
}

} // namespace vantaborne::testing
