# Run by "cmake --install" after the files are in place. The desktop learns of new
# file types and of the entry that opens them only from caches that
# update-mime-database and update-desktop-database make. For a data folder that
# is the installing user's own ($XDG_DATA_HOME, else ~/.local/share) nobody else
# will run them, so this does. A staged tree (DESTDIR, as the Debian package is
# made) must hold no caches, and a system folder is its package manager's or its
# administrator's: Debian's triggers make them for /usr/share, and the README says
# the two commands for any other prefix.
# VEXLORKIT_DATADIR is the data folder below the prefix (or absolute).

if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()

if(IS_ABSOLUTE "${VEXLORKIT_DATADIR}")
    set(installed "${VEXLORKIT_DATADIR}")
else()
    set(installed "${CMAKE_INSTALL_PREFIX}/${VEXLORKIT_DATADIR}")
endif()
# As every program that follows the XDG rules: a relative XDG_DATA_HOME is ignored.
if(IS_ABSOLUTE "$ENV{XDG_DATA_HOME}")
    set(userData "$ENV{XDG_DATA_HOME}")
elseif(IS_ABSOLUTE "$ENV{HOME}")
    set(userData "$ENV{HOME}/.local/share")
else()
    return()
endif()
if(NOT IS_DIRECTORY "${userData}")
    return()
endif()
file(REAL_PATH "${installed}" installed)
file(REAL_PATH "${userData}" userData)
if(NOT installed STREQUAL userData)
    return()
endif()

foreach(step "update-mime-database;mime" "update-desktop-database;applications")
    unset(found)
    list(GET step 0 command)
    list(GET step 1 folder)
    find_program(found ${command} NO_CACHE)
    if(NOT found)
        message(STATUS "Not found: ${command}; run it on ${installed}/${folder} once it is installed")
        continue()
    endif()
    message(STATUS "Updating: ${installed}/${folder}")
    execute_process(COMMAND "${found}" "${installed}/${folder}" RESULT_VARIABLE result ERROR_VARIABLE said)
    if(NOT result EQUAL 0)
        message(WARNING "${command} ${installed}/${folder} failed (${result}): ${said}")
    endif()
endforeach()
