#pragma once
// Standard error is the game's terminal: the sound libraries must not write on it. While one
// of these lives, whatever is written to standard error is thrown away.

namespace vantaborne::sound {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1; // the real standard error, put back at the end
};

// Turns off the messages SDL and ALSA print on their own, also from the audio thread, for the
// rest of the run.
void muteSoundLibraryMessages();

} // namespace vantaborne::sound
