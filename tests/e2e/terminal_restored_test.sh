#!/usr/bin/env bash
# Whichever way the program ends, the terminal comes back exactly as it was found (the same
# stty settings, cursor shown, wrap on) and the program's last screen stays readable on the
# normal screen: in a window of 25 rows the program moves nothing, rows 1 to 24 stand as they
# were and the shell's prompt comes on row 25; in a taller one it comes on the line below.
source "$(dirname "$0")/lib.sh"
e2e_start

# ending          how it is brought about      exit status
cases=(
    "quit          keys:q                      0"
    "ctrl-c        keys:C-c                    130"
    "ctrl-backslash keys:C-\\                  131"
    "sigterm       kill:TERM                   143"
    "sighup        kill:HUP                    129"
    "exception     keys:x                      134"
    "abort         keys:a                      134"
)

for entry in "${cases[@]}"; do
    read -r name how expected <<<"$entry"
    e2e_run "$E2E_CHECK_SCREEN"
    e2e_wait_for "KEYS:"
    # While it runs: cursor hidden, wrap off, the picture whole (row 25 drawn, nothing
    # scrolled).
    e2e_expect_eq "$(e2e_flag cursor_flag)" 0 "$name: cursor while running"
    e2e_expect_eq "$(e2e_flag wrap_flag)" 0 "$name: wrap while running"
    e2e_expect_eq "$(e2e_row 1 | cut -c1-25)" "VANTABORNE TERMINAL CHECK" "$name: row 1"
    e2e_expect_eq "$(e2e_row 25 | cut -c1)" "<" "$name: row 25, column 1"
    e2e_expect_eq "$(e2e_row 25 | cut -c80)" ">" "$name: row 25, column 80"
    standing=$(e2e_screen | head -n 24)
    case "$how" in
    keys:*) e2e_keys "${how#keys:}" ;;
    kill:*) kill -s "${how#kill:}" "$(e2e_game_pid)" ;;
    esac
    e2e_wait_exit
    e2e_expect_eq "$E2E_STATUS" "$expected" "$name: exit status"
    e2e_expect_restored
    # Rows 1 to 24 whole, in the window (or, after what the shell says of a program a signal
    # ended, its scrollback), and the prompt on row 25 or below it, never over them.
    prompt=$(e2e_prompt_row)
    mapfile -t lines < <(e2e_screen -S -30)
    at_prompt=$((${#lines[@]} - $(e2e_flag pane_height) + prompt - 1))
    top=$(printf '%s\n' "${lines[@]}" | grep -n '^VANTABORNE TERMINAL CHECK' | tail -n 1 | cut -d: -f1)
    [[ -n "$top" ]] || e2e_fail "$name: last screen not kept"
    e2e_expect_eq "$(printf '%s\n' "${lines[@]:top-1:24}")" "$standing" "$name: rows 1 to 24 kept"
    ((at_prompt >= top + 23)) || e2e_fail "$name: the prompt is over the last screen"
    if [[ "$how" == keys:q ]]; then
        e2e_expect_eq "$top" "$((${#lines[@]} - 24))" "$name: nothing scrolled"
        e2e_expect_eq "$prompt" 25 "$name: the prompt on row 25"
    fi
done

# A window taller than the game: the prompt comes on row 26, below the last screen, which
# stays where it was (nothing scrolls).
e2e_resize 80 30
e2e_run "$E2E_CHECK_SCREEN"
e2e_wait_for "KEYS:"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$(e2e_prompt_row)" 26 "the prompt's row in a window of 30 rows"
e2e_expect_eq "$(e2e_row 1 | cut -c1-25)" "VANTABORNE TERMINAL CHECK" "row 1 after the end, unmoved"
e2e_expect_eq "$(e2e_row 2 | cut -c1-7)" "q quits" "row 2 after the end"
e2e_expect_eq "$(e2e_row 25 | cut -c1)" "<" "row 25 after the end"
e2e_resize 80 25

# The error screen's path restores too.
e2e_run "$E2E_CHECK_SCREEN"
e2e_wait_for "KEYS:"
e2e_keys e
e2e_wait_exit
((E2E_STATUS < 128)) || e2e_fail "the error screen ended by signal $((E2E_STATUS - 128))"
e2e_expect_restored

# The game itself, whatever its first screen is: left alone until it has drawn something (or
# ended by itself), then interrupted with Ctrl-C if it still runs.
e2e_run ./vantaborne
pid=$(pgrep -P "$(cat "$E2E_TMP/runner.pid")" | head -n 1 || true)
if [[ -n "$pid" ]]; then
    e2e_wait_until bash -c "! kill -0 $pid 2>/dev/null || [[ -n \"\$(tmux -S '$E2E_TMP/tmux.socket' capture-pane -p -t e2e | tr -d ' \n')\" ]]"
    kill -0 "$pid" 2>/dev/null && e2e_keys C-c
fi
e2e_wait_exit
[[ "$E2E_STATUS" == 0 || "$E2E_STATUS" == 130 ]] || e2e_fail "the game ended with status $E2E_STATUS"
e2e_expect_restored
