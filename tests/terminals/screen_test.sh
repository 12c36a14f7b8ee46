#!/usr/bin/env bash
# GNU screen inside xterm, as screen sets it up by default (TERM=screen, no back-colour erase),
# with `defbce on`, and without it but with a TERM whose entry claims back-colour erase (`term
# xterm-256color`, as many screenrc files have): no cell of the title or the menu shows xterm's
# own default background where the game drew a colour, and the control-string question, whose
# text screen would print, is never sent (row 1 of the title is drawn like the rest).
source "$(dirname "$0")/lib.sh"
term_start_x
term_need xterm screen
picture="$TERM_TMP/game/001.scr"
variant=0
for setting in "defbce off" "defbce on" $'defbce off\nterm xterm-256color'; do
    variant=$((variant + 1))
    name="vantaborne-screen-$variant"
    echo "screen with ${setting//$'\n'/, }" >&2
    printf '%s\nstartup_message off\n' "$setting" >"$TERM_TMP/screenrc"
    term_xterm "$name" -e screen -c "$TERM_TMP/screenrc" -S "vantaborne-$$-$variant" "$TERM_RUN"
    term_shot title "$picture" # in xterm's own 16 colours: screen shows no 24-bit colour
    term_shot no-colour "$TERM_BACKGROUND"
    # screen's own copy of its window, as text: no question's text printed anywhere.
    screen -S "vantaborne-$$-$variant" -X hardcopy "$TERM_TMP/hardcopy"
    for ((i = 0; i < 100; i++)); do
        [[ -s "$TERM_TMP/hardcopy" ]] && break
        sleep 0.05
    done
    [[ -s "$TERM_TMP/hardcopy" ]] || term_fail "screen made no hardcopy"
    if grep -q 'qm' "$TERM_TMP/hardcopy"; then
        term_fail "the question's text is on the screen: $(grep 'qm' "$TERM_TMP/hardcopy")"
    fi
    rm -f "$TERM_TMP/hardcopy"
    term_menu_then_quit "$picture"
done
