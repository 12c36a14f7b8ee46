# A player for the end-to-end game tests: reads the game screen from tmux through the test
# kit's reader (E2E_SCREEN_READER), which also finds the correct answer, takes the remarks
# from the crib sheet of E2E_ANSWER_KEY, and checks what each outcome shows. Sourced by the
# test scripts after lib.sh.

: "${E2E_ANSWER_KEY:?the crib sheet program (set by CMake)}"
: "${E2E_SCREEN_READER:?the screen reader program (set by CMake)}"
export LC_ALL=C # one byte per screen column once a row is turned back into code page 437

GAME_KEY=""

# Writes the crib sheet into the test's folder.
game_load_key() {
    GAME_KEY="$E2E_TMP/answer.key"
    "$E2E_ANSWER_KEY" >"$GAME_KEY"
}

game_trim() {
    local text=$1
    text="${text#"${text%%[! ]*}"}"
    text="${text%"${text##*[! ]}"}"
    printf '%s' "$text"
}

# Reads one capture of the screen through the test kit's reader (E2E_SCREEN_READER) into
# GAME_FIELD: shown, score, free_misses, question_number, correct, bonus, arrow_marks,
# question_line1/2, answer1 to answer4, slot and right_position (0: not in the bank), prompt,
# box, congratulations and free_miss (1 or 0), outcome_row, miss_line, remark1/2, box_middle,
# and the high-score screen's questions_answered, questions_correct and final_score.
# GAME_SCREEN names the function that gives the screen (e2e_screen; e2e_last_screen once the
# program has ended).
declare -A GAME_FIELD=()
GAME_SCREEN=e2e_screen
game_read() {
    local line
    GAME_FIELD=()
    while IFS= read -r line; do
        GAME_FIELD[${line%%=*}]=${line#*=}
    done < <("$GAME_SCREEN" | "$E2E_SCREEN_READER")
}

# One field of a fresh capture.
game_field() {
    game_read
    printf '%s' "${GAME_FIELD[$1]}"
}

# Row N as it stands on the game screen: code page 437, one byte per column, 80 columns.
game_row() {
    e2e_screen | "$E2E_SCREEN_READER" --rows | sed -n "${1}p"
}

# LENGTH characters of row ROW from column COLUMN.
game_text() {
    local row
    row=$(game_row "$1")
    printf '%s' "${row:$(($2 - 1)):$3}"
}

# The numbers of the status panel.
game_score() { game_field score; }
game_free_misses() { game_field free_misses; }
game_question_number() { game_field question_number; }
game_correct_count() { game_field correct; }

# The arrow marks left in the bar on row 4.
game_arrow_marks() { game_field arrow_marks; }

# True when one capture shows the arrow bar standing for the bonus: a mark for every two
# points, so a whole bar of 50 for the full 100.
game_bar_shows_bonus() {
    game_read
    [[ -n "${GAME_FIELD[bonus]}" && "${GAME_FIELD[arrow_marks]}" == $((GAME_FIELD[bonus] / 2)) ]]
}

game_box_shown() {
    [[ "$(game_field box)" == 1 ]]
}

# True when question N waits for its answer. Everything is judged on one capture of the
# screen: read row by row, a screen still being drawn could show the new question's number
# beside the old question's prompt. The new question's first line must be there too.
game_question_waits() {
    game_read
    [[ "${GAME_FIELD[prompt]}" == 1 && "${GAME_FIELD[box]}" == 0 &&
        "${GAME_FIELD[question_number]}" == "$1" && -n "${GAME_FIELD[question_line1]}" ]]
}

# Watches the countdown of the question on the screen until the box after it comes up, and
# puts in GAME_STEP_MS the milliseconds after START (microseconds since the epoch, as
# ${EPOCHREALTIME/./} gives them) at which each of its ten steps was first seen: step k leaves
# 50 - 5k arrow marks and, but for the tenth, which ends the question, the bonus at 100 - 10k.
game_watch_countdown() {
    local start=$1 step=1 now bonus
    local deadline=$((SECONDS + E2E_TIMEOUT))
    GAME_STEP_MS=()
    while :; do
        game_read
        now=${EPOCHREALTIME/./}
        bonus=${GAME_FIELD[bonus]:-100}
        while ((step <= 10 && GAME_FIELD[arrow_marks] <= 50 - 5 * step)) &&
            ((step == 10 || bonus <= 100 - 10 * step)); do
            GAME_STEP_MS+=($(((now - start) / 1000)))
            step=$((step + 1))
        done
        [[ "${GAME_FIELD[box]}" == 1 ]] && return
        ((SECONDS < deadline)) || e2e_fail "timed out watching the countdown"
        sleep 0.02
    done
}

# Expects the status panel to show in the game's colours, as the terminal maps the PC
# palette: the labels red on black (31/40), the values bright blue on black (94/40), and the
# arrow bar's ten blocks in PC colours 1 to 10: blue, green, cyan, red, magenta, brown (the
# terminal's yellow), light grey, dark grey, bright blue and bright green.
game_expect_panel_colours() {
    local what=$1 field block
    local -a at blocks=(34 32 36 31 35 33 37 90 94 92)
    for field in "2 3 6" "2 64 12" "3 3 11" "3 64 8"; do
        read -ra at <<<"$field"
        e2e_expect_eq "$(e2e_colours "${at[@]}")" 31/40 "$what: the label at row, column, length $field"
    done
    for field in "2 10 8" "2 76 4" "3 14 6" "3 72 6"; do
        read -ra at <<<"$field"
        e2e_expect_eq "$(e2e_colours "${at[@]}")" 94/40 "$what: the value at row, column, length $field"
    done
    for block in $(seq 1 10); do
        e2e_expect_eq "$(e2e_colours 4 $((5 * block + 10)) 5)" "${blocks[block - 1]}/40" \
            "$what: arrow block $block"
    done
}

# The crib sheet's line for the question on the screen (fields: line 1, line 2, answer,
# remark 1, remark 2).
game_key_line() {
    local slot
    slot=$(game_field slot)
    ((slot > 0)) || return 0
    sed -n "${slot}p" "$GAME_KEY"
}

# The display position (1 to 4) of the correct answer of the question on the screen.
game_correct_position() {
    game_read
    ((GAME_FIELD[slot] > 0)) || e2e_fail "the question on the screen is not in the crib sheet"
    ((GAME_FIELD[right_position] > 0)) ||
        e2e_fail "the correct answer \"$(sed -n "${GAME_FIELD[slot]}p" "$GAME_KEY" | cut -f3)\" is not among the four shown"
    echo "${GAME_FIELD[right_position]}"
}

# The column a text centred on the screen starts in: 40 minus half its length, halves going
# to the even neighbour.
game_centred_column() {
    local length=${#1} below
    if ((length % 2 == 0)); then
        echo $((40 - length / 2))
    else
        below=$((39 - (length - 1) / 2))
        echo $((below % 2 == 0 ? below : below + 1))
    fi
}

# Row 6 from column 2 to 78 after each outcome.
game_row6_correct() {
    printf '%35s%s%35s' "" "CORRECT" ""
}
GAME_TIME_EXPIRED_LINE="                   TIME  EXPIRED          "
GAME_INCORRECT_LINE="                     INCORRECT            "

# Expects the field NAME (see game_read) to read TEXT, waiting a little for a screen that is
# still being written out.
game_expect_field() {
    local name=$1 text=$2 what=$3
    local deadline=$((SECONDS + 2))
    while [[ "$(game_field "$name")" != "$text" ]]; do
        ((SECONDS < deadline)) || e2e_expect_eq "$(game_field "$name")" "$text" "$what"
        sleep 0.05
    done
}

# Expects the status panel to read SCORE, FREE-MISSES, QUESTION and CORRECT.
game_expect_status() {
    e2e_expect_eq "$(game_score)" "$1" "score"
    e2e_expect_eq "$(game_free_misses)" "$2" "free misses"
    e2e_expect_eq "$(game_question_number)" "$3" "question number"
    e2e_expect_eq "$(game_correct_count)" "$4" "correct answers"
}

# From the title screen to the main menu.
game_open_menu() {
    e2e_wait_for "Vantaborne Trivia Game"
    e2e_keys Space
    e2e_wait_for "(P)lay Game"
}

# The high-score screen after a game of ANSWERED questions with CORRECT answers and SCORE
# points: its figures, the name entry when the score earns a place, then back to the menu and
# out through its quit entry.
game_expect_high_scores() {
    local answered=$1 correct=$2 score=$3
    e2e_wait_until game_high_scores_wait
    game_read
    e2e_expect_eq "${GAME_FIELD[questions_answered]}" "$answered" "questions answered"
    e2e_expect_eq "${GAME_FIELD[questions_correct]}" "$correct" "questions correct"
    e2e_expect_eq "${GAME_FIELD[final_score]}" "$score" "score"
    if e2e_screen | grep -qF "Enter Name:"; then
        e2e_keys -l "Tester"
        e2e_keys Enter
        e2e_wait_for "Press any key..."
        e2e_screen | grep -qF "Tester" || e2e_fail "the new name is not in the table"
    fi
    e2e_keys Space
    e2e_wait_for "(P)lay Game"
    e2e_keys q
    e2e_wait_exit
    e2e_expect_eq "$E2E_STATUS" 0 "exit status"
    e2e_expect_restored
}

# True when the high-score screen waits: for a name, or for a key.
game_high_scores_wait() {
    local screen
    screen=$(e2e_screen)
    grep -qF "Enter Name:" <<<"$screen" || grep -qF "Press any key..." <<<"$screen"
}
