# Writes the site's service worker (sw.js) from its template: the list of the site's files
# that the game needs, and a version made from their contents, so that every build that
# changes a file is a new version and one that changes nothing is not.
#   cmake -DSITE=<site folder> -DTEMPLATE=<service-worker.js.in> -P stamp_site.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(listed "'./'")
set(volume_program "")
set(contents "")
foreach(file IN LISTS files)
    # The worker itself, the font's licence and the icons (fetched by the browser's install
    # machinery alone) are not the game's.
    if(file STREQUAL "sw.js" OR file MATCHES "^icons/" OR file STREQUAL "font/COPYING")
        continue()
    endif()
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND contents "${file} ${hash}\n")
    # The program that reads volumes is kept only where one is played.
    if(file MATCHES "^vantaborne-volumes\\.")
        list(APPEND volume_program "'${file}'")
    else()
        string(APPEND listed ", '${file}'")
    endif()
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES "${listed}")
list(JOIN volume_program ", " VOLUME_PROGRAM_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
