cmake_minimum_required(VERSION 3.25)
# Fails when a C++ file of the tree differs from what clang-format makes of it by the tree's
# .clang-format: every .cpp, .hpp and .h under the folders given (build output and installed
# node modules left out).
#
#   cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<tree> "-DFOLDERS=src;tests;..." -P check_format.cmake
if(NOT CLANG_FORMAT OR NOT SOURCE_DIR)
    message(FATAL_ERROR "CLANG_FORMAT and SOURCE_DIR must be set")
endif()
set(files "")
foreach(folder ${FOLDERS})
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp
         ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.h)
    list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "(^|/)(build|node_modules)/")
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "no C++ file under ${SOURCE_DIR}: wrong tree?")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "files that clang-format would change:\n${report}")
endif()
message(STATUS "${count} files as clang-format writes them")
