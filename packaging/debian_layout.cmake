# Run by CPack on the staged installation, just before it is packed: the Debian package's own
# layout, which a plain `cmake --install` (GNUInstallDirs) does not take.
# - The binaries go to usr/games, where Debian keeps games. The data folder is found from the
#   binary as ../share/vantaborne, which is the same path from usr/games as from usr/bin.
# - The compiler's .comment and .note sections go: they say only which compiler was used.
# - The lintian overrides, each with its reason (those of the files the package holds), go
#   where lintian looks for them.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${root}/${CPACK_VANTABORNE_BINDIR})
    message(FATAL_ERROR "no ${CPACK_VANTABORNE_BINDIR} in the staged installation ${root}")
endif()
file(MAKE_DIRECTORY ${root}/games)
file(GLOB binaries ${root}/${CPACK_VANTABORNE_BINDIR}/*)
foreach(binary ${binaries})
    get_filename_component(name ${binary} NAME)
    execute_process(COMMAND ${CPACK_VANTABORNE_OBJCOPY} --remove-section=.comment
                            --remove-section=.note ${binary} COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${binary} ${root}/games/${name})
endforeach()
file(REMOVE_RECURSE ${root}/${CPACK_VANTABORNE_BINDIR})
file(MAKE_DIRECTORY ${root}/share/lintian/overrides)
set(overrides "")
foreach(file IN LISTS CPACK_VANTABORNE_LINTIAN_OVERRIDES)
    file(READ ${file} text)
    string(APPEND overrides "${text}")
endforeach()
file(WRITE ${root}/share/lintian/overrides/vantaborne "${overrides}")
