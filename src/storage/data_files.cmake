# The game folder's data files, the one list of them: the game's own pictures, which an
# installation puts in place of older copies, and the player's files (the display setting and
# the high scores), which are installed only where they are missing and never written over.
# The storage layer's header (data_files.hpp.in), assets/, web/ and the page all take the
# names from here.
set(VANTABORNE_DISPLAY_FILE monitor.dat)
set(VANTABORNE_HIGH_SCORE_FILE highscor.sys)
set(VANTABORNE_COLOUR_TITLE_FILE 001.scr)
set(VANTABORNE_MONOCHROME_TITLE_FILE 001.sci)
set(VANTABORNE_INSTRUCTIONS_FILE 003.scr)
set(VANTABORNE_VOLUME_FILE questions.toml)
# The extended-time setting, which the game writes when the player changes it; never shipped.
set(VANTABORNE_TIME_FILE moretime.dat)
set(VANTABORNE_GAMES_FILES ${VANTABORNE_COLOUR_TITLE_FILE} ${VANTABORNE_MONOCHROME_TITLE_FILE}
    ${VANTABORNE_INSTRUCTIONS_FILE})
set(VANTABORNE_PLAYERS_FILES ${VANTABORNE_DISPLAY_FILE} ${VANTABORNE_HIGH_SCORE_FILE})
