#pragma once
// A terminal window (80 x 25 unless asked otherwise) emulated by libvterm, read back as PC cells:
// what a player would see.

#include "console/screen_buffer.hpp"

#include <memory>
#include <string_view>
#include <vterm.h>

namespace vantaborne::testing {

class EmulatedTerminal {
public:
    explicit EmulatedTerminal(int rows = kRows, int columns = kColumns);

    void write(std::string_view bytes);

    // The cell at (row, column), from 1: the code page 437 code of its character (none when it
    // has none), its colours as PC colour numbers (-1 when not one of the 16), and blink.
    struct Seen {
        int code = -1;
        int foreground = -1;
        int background = -1;
        bool blink = false;
    };
    Seen at(int row, int column) const;
    CursorPosition cursor() const;
    // How many rows have scrolled off the top.
    int scrolledLines() const { return scrolled_; }

private:
    static int onPushLine(int cols, const VTermScreenCell* cells, void* user);

    struct Free {
        void operator()(VTerm* vt) const { vterm_free(vt); }
    };
    std::unique_ptr<VTerm, Free> vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
    int scrolled_ = 0;
};

} // namespace vantaborne::testing
