#pragma once
// While the game runs, standard error is the game's own screen: a library that warns there
// (a sound library finding no device, say) would scribble over it. This sends standard error
// to /dev/null for as long as it lives, but only when it is a terminal; a redirected standard
// error is left alone.

namespace vantaborne {

class StderrSilencer {
public:
    StderrSilencer();
    // Puts standard error back.
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer&) = delete;
    StderrSilencer& operator=(const StderrSilencer&) = delete;

    // A duplicate of the real standard error while it is silenced; -1 otherwise.
    int savedFd() const { return saved_; }

private:
    int saved_ = -1;
};

} // namespace vantaborne
