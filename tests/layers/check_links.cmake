cmake_minimum_required(VERSION 3.25)
# Fails when a program links a library it must not, or lacks one it is built from.
#
#   cmake "-DLINKED=<libraries>" "-DFORBIDDEN=<libraries>" "-DREQUIRED=<libraries>" -P check_links.cmake
foreach(library ${REQUIRED})
    if(NOT library IN_LIST LINKED)
        message(FATAL_ERROR "${library} is not linked (linked: ${LINKED})")
    endif()
endforeach()
foreach(library ${FORBIDDEN})
    if(library IN_LIST LINKED)
        message(FATAL_ERROR "${library} is linked (linked: ${LINKED})")
    endif()
endforeach()
message(STATUS "linked: ${LINKED}")
