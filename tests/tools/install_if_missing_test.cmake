# Runs install_if_missing.cmake twice: it must install a missing file, then leave the
# installed file alone when the shipped one changes.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/game")
set(shipped "shipped table")
set(players "the player's own scores")

file(WRITE "${WORK}/shipped" "${shipped}")
execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${WORK}/shipped -DTO=${WORK}/game/highscor.sys
                        -P ${SCRIPT} RESULT_VARIABLE rc)
file(READ "${WORK}/game/highscor.sys" first)
if(NOT rc EQUAL 0 OR NOT first STREQUAL shipped)
    message(FATAL_ERROR "a missing file was not installed (rc ${rc}): '${first}'")
endif()

file(WRITE "${WORK}/game/highscor.sys" "${players}")
file(WRITE "${WORK}/shipped" "a newer ${shipped}")
execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${WORK}/shipped -DTO=${WORK}/game/highscor.sys
                        -P ${SCRIPT} RESULT_VARIABLE rc)
file(READ "${WORK}/game/highscor.sys" second)
if(NOT rc EQUAL 0 OR NOT second STREQUAL players)
    message(FATAL_ERROR "an existing file was replaced (rc ${rc}): '${second}'")
endif()
