#!/usr/bin/env bash
# The game's endings in an xterm of exactly 80 x 25, where a line end below the screen would
# scroll it: the error screen (no "monitor.dat") and Q at the "Press Any Key..." box leave rows
# 1 to 24 as they were, the shell's prompt below the error screen's last line or on row 25. And
# the window made too small while a question waits, for longer than its time limit, then large
# again: the same question still waits, its bonus where it was (the clock stood still behind
# the notice).
source "$(dirname "$0")/lib.sh"
term_start_x
term_need xterm
picture="$TERM_TMP/game/001.scr"
printf '$ ' >"$TERM_TMP/after" # as the shell's prompt comes

# The error screen: its text, blue on black, on the rows it was written on, and nothing else.
mv "$TERM_TMP/game/monitor.dat" "$TERM_TMP/monitor.dat"
term_xterm vantaborne-error -e "$TERM_RUN_STAY"
term_wait_exit 1
term_shot ink-rows 0000aa 1,3,4,6,7,8,9,11,12,13,14
term_close
mv "$TERM_TMP/monitor.dat" "$TERM_TMP/game/monitor.dat"

# A question, from the menu.
to_question() {
    term_shot title "$picture" --exact
    term_keys space
    term_shot changed "$picture"
    term_keys p
    term_shot ink 21 5555ff # "Enter Answer (1-4)?"
}

# Q at the box.
term_xterm vantaborne-box -e "$TERM_RUN_STAY"
to_question
term_keys 1
term_shot cell 13 52 00aa00 # the box
term_shot save "$TERM_TMP/box.pixels"
term_keys Q
term_wait_exit
term_shot like "$TERM_TMP/box.pixels" --threshold 0 --rows 24
term_close

# The window too small for longer than a question's time (13 seconds), then large again.
term_xterm vantaborne-shrink -e "$TERM_RUN_STAY"
to_question
term_shot save "$TERM_TMP/question.pixels"
eval "$(xdotool getwindowgeometry --shell "$TERM_WINDOW")"
cell_height=$(cut -d" " -f4 "$TERM_TMP/grid")
xdotool windowsize "$TERM_WINDOW" "$WIDTH" $((HEIGHT - 5 * cell_height))
term_shot cell 10 40 "$TERM_BACKGROUND" # the notice, on the terminal's own background
sleep 15 # behind the notice, past the question's time limit
xdotool windowsize "$TERM_WINDOW" "$WIDTH" "$HEIGHT"
term_shot like "$TERM_TMP/question.pixels" --threshold 0 --timeout 3
term_keys q # back to the menu: the question was still waiting
term_shot changed "$TERM_TMP/game/001.scr" --timeout 5
term_keys q
term_wait_exit
