# Where `cmake --install` puts the software on Linux, and the Debian package CPack makes of it.
include(GNUInstallDirs)

# The package is a game engine with its demo game, in Debian's section "games", so its programs
# go where Debian puts the programs of games: games/ (/usr/games), with their manual pages in
# section 6. The tools go there too: they are the engine's, and the programs that call each
# other (vrama-dosrun, vrama-install, vrama, vrama-setsound) must lie together.
set(VRAMA_INSTALL_GAMESDIR games CACHE STRING "where the programs are installed, under the prefix")
# The package's contact: its Maintainer field, its changelog and its copyright file name it.
set(VRAMA_PACKAGE_MAINTAINER "vrama developers <developers@vrama.dev>" CACHE STRING
    "the Debian package's maintainer, as NAME <ADDRESS>")

# Installed for every user of the system, a program's name says whose it is: "rcs", "lzss",
# "setsound" and "dosrun" could belong to anyone (and "rcs" and "install" are other programs'
# already), so those go in as vrama-NAME. Games and their batch files still name them as on a
# disc: the command interpreter finds vrama-NAME when NAME is not there.
install(TARGETS vrama vrama-replay install_program vrama-convert
        RUNTIME DESTINATION ${VRAMA_INSTALL_GAMESDIR})
set(vrama_renamed rcs lzss setsound dosrun)
foreach(target IN LISTS vrama_renamed)
    install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${VRAMA_INSTALL_GAMESDIR}
            RENAME vrama-${target})
    # Targets are stripped by their own rules when asked (CPack asks); renamed files by this one.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\"
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VRAMA_INSTALL_GAMESDIR}/vrama-${target}\")
        endif()")
endforeach()
install(PROGRAMS packaging/vrama-demo DESTINATION ${VRAMA_INSTALL_GAMESDIR})

# The manual pages, made by the build from the programs' own --help (and, for the three programs
# whose command lines games fix, from packaging/man/*.6), so they follow the programs.
# A cross build's programs do not run here, so it makes none.
find_program(VRAMA_HELP2MAN help2man)
if(VRAMA_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
    set(vrama_man ${PROJECT_BINARY_DIR}/man)
    file(GLOB vrama_man_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/man/*)
    add_custom_command(OUTPUT ${vrama_man}/stamp
        COMMAND ${PROJECT_SOURCE_DIR}/packaging/man/make-pages ${vrama_man} ${PROJECT_VERSION}
            vrama-replay=$<TARGET_FILE:vrama-replay> vrama-dosrun=$<TARGET_FILE:dosrun>
            vrama-rcs=$<TARGET_FILE:rcs> vrama-setsound=$<TARGET_FILE:setsound>
            vrama-convert=$<TARGET_FILE:vrama-convert>
            vrama-demo=${PROJECT_SOURCE_DIR}/packaging/vrama-demo
        COMMAND ${CMAKE_COMMAND} -E touch ${vrama_man}/stamp
        DEPENDS ${vrama_man_sources} ${PROJECT_SOURCE_DIR}/packaging/vrama-demo
            vrama-replay dosrun rcs setsound vrama-convert
        COMMENT "Making the manual pages")
    add_custom_target(manual-pages ALL DEPENDS ${vrama_man}/stamp)
    install(DIRECTORY ${vrama_man}/man6 DESTINATION ${CMAKE_INSTALL_MANDIR})
else()
    message(STATUS "The manual pages are not made or installed (they need help2man, and "
                   "programs that run on this machine)")
endif()

# The package's documents, as Debian wants them: the changelog and the copyright file, both
# naming the maintainer. The changelog's newest entry must be the version the build makes.
file(STRINGS packaging/changelog vrama_changelog_head LIMIT_COUNT 1)
if(NOT vrama_changelog_head MATCHES "^vrama \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION} at its top "
                        "(it starts: ${vrama_changelog_head})")
endif()
set(vrama_doc ${PROJECT_BINARY_DIR}/packaging)
configure_file(packaging/changelog ${vrama_doc}/changelog @ONLY)
configure_file(packaging/copyright ${vrama_doc}/copyright @ONLY)
find_program(VRAMA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${vrama_doc}/changelog.gz
    COMMAND ${VRAMA_GZIP} -9nf -k ${vrama_doc}/changelog
    DEPENDS ${vrama_doc}/changelog
    COMMENT "Compressing the package's changelog")
add_custom_target(package-changelog ALL DEPENDS ${vrama_doc}/changelog.gz)
install(FILES README.md ${vrama_doc}/copyright ${vrama_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vrama)

# The demo game on the desktop and in software centres, under the AppStream id of its metainfo,
# with a frame of its walkthrough as the screenshot.
install(FILES packaging/vrama.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
        RENAME dev.vrama.keepers_lamp.desktop)
install(FILES packaging/dev.vrama.keepers_lamp.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES packaging/screenshot.png DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/vrama/screenshots
        RENAME keepers-lamp.png)
install(FILES ${PROJECT_BINARY_DIR}/vrama.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/48x48/apps)

# The demo game's disc goes to share/vrama/demo as it is laid out, without the programs that
# travel on it (they are in games/ already): the data directory zeph/, the compressed files
# setup/, the installation script install.dat and the slide show. vrama-demo installs the game
# from it.
if(VRAMA_DEMO_IN_ALL)
    install(DIRECTORY ${VRAMA_DEMO_DISC}/zeph ${VRAMA_DEMO_DISC}/setup
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/vrama/demo)
    install(DIRECTORY ${VRAMA_DEMO_DISC}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/vrama/demo
            FILES_MATCHING PATTERN "install.dat" PATTERN "install*.tga"
            PATTERN "zeph" EXCLUDE PATTERN "setup" EXCLUDE)
else()
    install(CODE "message(STATUS \"The demo game is not installed: its disc was not built \
(it needs povray, sox and espeak-ng; see VRAMA_DEMO_IN_ALL). vrama-demo will say so.\")")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vrama)
set(CPACK_PACKAGE_VENDOR "vrama")
set(CPACK_PACKAGE_CONTACT "${VRAMA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person point-and-click adventure game engine")
# Debian shows the description as it is written: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "vrama plays first-person adventure games in 360-degree panoramas: scripts
describe every place and object, films carry the player between positions,
and sound plays on four channels.

The package holds the engine (vrama), its headless replay (vrama-replay),
the game installer (vrama-install), the DOS batch runner (vrama-dosrun), the
sound set-up (vrama-setsound), the authoring tools (vrama-lzss, vrama-rcs,
vrama-convert) and, when built with it, the demo game The Keeper's Lamp
(vrama-demo).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs are linked against, with the versions this build needs, as
# dpkg-shlibdeps finds them (the C and C++ runtimes too); without it, the libraries by name.
find_program(VRAMA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VRAMA_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libgif7, libpng16-16, libspeexdsp1, libimagequant0, libiso9660-11, libc6, libstdc++6")
endif()
# The captions' font: without it the game plays as before, but shows no captions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
