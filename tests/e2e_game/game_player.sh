# A player for the end-to-end game tests: reads the game screen from tmux, finds the correct
# answer with the crib sheet from E2E_ANSWER_KEY, and checks what each outcome shows.
# Sourced by the test scripts after tests/e2e/lib.sh.

: "${E2E_ANSWER_KEY:?the crib sheet program (set by CMake)}"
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

# Row N as it stands on the game screen: code page 437, one byte per column, 80 columns.
# (The arrow marks of row 4 have no code page 437 form outside the glyph table and drop out.)
game_row() {
    local row
    row=$(e2e_row "$1" | iconv -c -f UTF-8 -t CP437)
    printf '%-80s' "$row"
}

# LENGTH characters of row ROW from column COLUMN.
game_text() {
    local row
    row=$(game_row "$1")
    printf '%s' "${row:$(($2 - 1)):$3}"
}

# The numbers of the status panel.
game_score() { game_trim "$(game_text 2 10 8)"; }
game_free_misses() { game_trim "$(game_text 2 76 4)"; }
game_question_number() { game_trim "$(game_text 3 14 6)"; }
game_correct_count() { game_trim "$(game_text 3 72 6)"; }

# The arrow marks left in the bar on row 4.
game_arrow_marks() {
    e2e_row 4 | grep -o '►' | wc -l
}

game_box_shown() {
    [[ "$(game_text 13 55 16)" == "Press Any Key..." ]]
}

# True when question N waits for its answer. Everything is judged on one capture of the
# screen: read row by row, a screen still being drawn could show the new question's number
# beside the old question's prompt. The new question's first line must be there too.
game_question_waits() {
    local rows
    mapfile -t rows < <(e2e_screen | iconv -c -f UTF-8 -t CP437)
    local number=${rows[2]:13:6} line1=${rows[7]:1:78} box=${rows[12]:54:16}
    local prompt=${rows[20]:31:19}
    [[ "$prompt" == "Enter Answer (1-4)?" && "$box" != "Press Any Key..." &&
        "$(game_trim "$number")" == "$1" && -n "$(game_trim "$line1")" ]]
}

# The crib sheet's line for the question on the screen (fields: line 1, line 2, answer,
# remark 1, remark 2).
game_key_line() {
    local line1 line2
    line1=$(game_trim "$(game_text 8 2 78)")
    line2=$(game_trim "$(game_text 9 2 78)")
    awk -F'\t' -v a="$line1" -v b="$line2" '
        function trim(s) { gsub(/^ +| +$/, "", s); return s }
        trim($1) == a && trim($2) == b { print; exit }' "$GAME_KEY"
}

# The display position (1 to 4) of the correct answer of the question on the screen.
game_correct_position() {
    local key answer row p
    key=$(game_key_line)
    [[ -n "$key" ]] || e2e_fail "the question on the screen is not in the crib sheet"
    answer=$(cut -f3 <<<"$key")
    for p in 1 2 3 4; do
        row=$(game_row $((10 + p)))
        if [[ "${row:5:3}" == "$p. " && "${row:8:$((${#answer} + 1))}" == "$answer " ]]; then
            echo "$p"
            return
        fi
    done
    e2e_fail "the correct answer \"$answer\" is not among the four shown"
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

# Expects LENGTH characters of row ROW from COLUMN to read TEXT, waiting a little for a screen
# that is still being written out.
game_expect_text() {
    local row=$1 column=$2 length=$3 text=$4 what=$5
    local deadline=$((SECONDS + 2))
    while [[ "$(game_text "$row" "$column" "$length")" != "$text" ]]; do
        ((SECONDS < deadline)) || e2e_expect_eq "$(game_text "$row" "$column" "$length")" "$text" "$what"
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
    e2e_expect_eq "$(game_trim "$(game_text 5 29 6)")" "$answered" "questions answered"
    e2e_expect_eq "$(game_trim "$(game_text 5 53 6)")" "$correct" "questions correct"
    e2e_expect_eq "$(game_trim "$(game_text 5 65 8)")" "$score" "score"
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
