# The program in a web browser: the browser back end wired to the screens, the game folder in
# the browser's storage. Built only by the web preset (emscripten).
add_executable(vantaborne_web web_main.cpp web_game_folder.cpp)
target_include_directories(vantaborne_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(vantaborne_web PRIVATE vantaborne_screens vantaborne_browser
                      vantaborne_warnings)
set_target_properties(vantaborne_web PROPERTIES OUTPUT_NAME vantaborne)
target_link_options(vantaborne_web PRIVATE
    # Waiting is a sleep of the program that hands control back to the page.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    # The game's failures are C++ exceptions that end on the error screen.
    -fexceptions
    -lidbfs.js -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web
    -sINITIAL_MEMORY=16777216
    -sEXPORTED_FUNCTIONS=_main,_vantaborne_key_down,_vantaborne_set_motion
    -sEXPORTED_RUNTIME_METHODS=FS,HEAPU8,ccall,UTF8ToString,addRunDependency,removeRunDependency)
