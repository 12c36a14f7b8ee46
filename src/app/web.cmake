# The program in a web browser: the browser back end wired to the screens, the game folder in
# the browser's storage. Built only by the web preset (emscripten).
#
# Its size is most of what a player downloads, so it is built small: -Oz (the web preset's
# MinSizeRel flags), no iostreams or locale (they alone were 160 KB of 550), the small
# allocator, and Asyncify limited to the functions that can be on the stack while the program
# waits (rewriting every function made the program a third larger). Those are found in a first
# link without Asyncify (vantaborne-paths, names kept) by web/asyncify_paths.py, and the real
# link rewrites them alone (-sASYNCIFY_ONLY).
add_library(vantaborne_web_main OBJECT web_main.cpp web_game_folder.cpp)
target_include_directories(vantaborne_web_main PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(vantaborne_web_main PUBLIC vantaborne_screens vantaborne_browser
                      PRIVATE vantaborne_warnings)

set(web_link_options
    # The game's failures are C++ exceptions that end on the error screen.
    -fexceptions
    -lidbfs.js -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web
    -sINITIAL_MEMORY=16777216
    -sEXPORTED_FUNCTIONS=_main,_vantaborne_key_down,_vantaborne_tap
    -sEXPORTED_RUNTIME_METHODS=FS,HEAPU8,ccall,addRunDependency,removeRunDependency
    # Smaller: emscripten's small allocator (the game allocates little, and seldom); the
    # browser's TextDecoder alone; only the Module properties a page may set are looked for.
    -sMALLOC=emmalloc -sTEXTDECODER=2
    "-sINCOMING_MODULE_JS_API=[preRun,postRun,print,printErr,onAbort,onRuntimeInitialized,locateFile,noInitialRun,arguments,monitorRunDependencies,setStatus,instantiateWasm]")

# The first link: the call graph with the functions' names, without Asyncify.
add_executable(vantaborne_web_paths $<TARGET_OBJECTS:vantaborne_web_main>)
target_link_libraries(vantaborne_web_paths PRIVATE vantaborne_screens vantaborne_browser)
set_target_properties(vantaborne_web_paths PROPERTIES OUTPUT_NAME vantaborne-paths)
target_link_options(vantaborne_web_paths PRIVATE ${web_link_options} --profiling-funcs)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(WASM_DIS wasm-dis REQUIRED)
set(asyncify_list ${CMAKE_CURRENT_BINARY_DIR}/asyncify-only.txt)
set(paths_dir $<TARGET_FILE_DIR:vantaborne_web_paths>)
add_custom_command(
    OUTPUT ${asyncify_list}
    COMMAND ${WASM_DIS} ${paths_dir}/vantaborne-paths.wasm -o ${CMAKE_CURRENT_BINARY_DIR}/vantaborne-paths.wat
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/asyncify_paths.py
            ${CMAKE_CURRENT_BINARY_DIR}/vantaborne-paths.wat ${paths_dir}/vantaborne-paths.js
            ${asyncify_list}
    DEPENDS vantaborne_web_paths ${PROJECT_SOURCE_DIR}/web/asyncify_paths.py
    COMMENT "Finding the functions on the way to a wait"
    VERBATIM)
add_custom_target(asyncify_list DEPENDS ${asyncify_list})

add_executable(vantaborne_web $<TARGET_OBJECTS:vantaborne_web_main>)
target_link_libraries(vantaborne_web PRIVATE vantaborne_screens vantaborne_browser)
set_target_properties(vantaborne_web PROPERTIES OUTPUT_NAME vantaborne LINK_DEPENDS ${asyncify_list})
add_dependencies(vantaborne_web asyncify_list)
target_link_options(vantaborne_web PRIVATE ${web_link_options}
    # Waiting is a sleep of the program that hands control back to the page.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_ONLY=@${asyncify_list}")
