cmake_minimum_required(VERSION 3.25)
# Reads every #include "..." line under SOURCE_DIR/src (and tools/) and fails when a layer
# includes a header of a layer it may not use: a lower layer including a higher one, or one
# back end including another. Each layer's headers are the folders below its include root, so
# "game/game.hpp" belongs to the layer whose include/ holds game/.
#
#   cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
#
# The layers, lowest first, and what each may include besides itself. The order is a
# hierarchy, so no two layers can include each other.
set(layers formats console raster storage questions screens terminal sound browser app tools)
set(may_use_formats "")
set(may_use_console formats)
set(may_use_raster console formats)
set(may_use_storage console formats)
set(may_use_questions formats)
set(may_use_screens storage questions console formats)
set(may_use_terminal console formats)
set(may_use_sound console formats)
set(may_use_browser raster console formats)
set(may_use_app screens storage questions terminal sound browser raster console formats)
set(may_use_tools screens storage questions raster console formats)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Which layer provides each top folder of an include path.
foreach(layer ${layers})
    # A layer's include root, or one for each of its parts (the programs of app/).
    file(GLOB families LIST_DIRECTORIES true ${SOURCE_DIR}/src/${layer}/include/*
         ${SOURCE_DIR}/src/${layer}/*/include/*)
    foreach(family ${families})
        get_filename_component(name ${family} NAME)
        if(DEFINED owner_${name} AND NOT owner_${name} STREQUAL layer)
            message(SEND_ERROR "include/${name}/ is provided by both ${owner_${name}} and ${layer}")
        endif()
        set(owner_${name} ${layer})
    endforeach()
endforeach()

set(faults 0)
set(checked 0)
foreach(layer ${layers})
    if(layer STREQUAL "tools")
        set(root ${SOURCE_DIR}/tools)
    else()
        set(root ${SOURCE_DIR}/src/${layer})
    endif()
    file(GLOB_RECURSE sources ${root}/*.cpp ${root}/*.hpp ${root}/*.h)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        foreach(line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${line}")
            math(EXPR checked "${checked} + 1")
            if(NOT path MATCHES "/")
                continue() # a header beside the file: its own layer
            endif()
            string(REGEX REPLACE "/.*" "" family "${path}")
            if(NOT DEFINED owner_${family})
                continue() # not one of ours (a system or library header)
            endif()
            set(used ${owner_${family}})
            if(used STREQUAL layer OR used IN_LIST may_use_${layer})
                continue()
            endif()
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
            message(SEND_ERROR "${shown}: the ${layer} layer includes \"${path}\" of the ${used} layer")
            math(EXPR faults "${faults} + 1")
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no #include line found under ${SOURCE_DIR}: wrong tree?")
endif()
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) across the layers' order")
endif()
message(STATUS "${checked} includes follow the layers' order")
