# Where `cmake --install` puts the software on Linux, and the Debian package CPack makes of it.
include(GNUInstallDirs)

# "rcs" keeps its name only in the build tree: installed, it would shadow the revision control
# system's command, so it goes in as vrama-rcs. The programs that call each other (dosrun,
# vrama-install, vrama, setsound) all stay together in bin/.
install(TARGETS vrama vrama-replay install_program dosrun lzss setsound vrama-convert
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS $<TARGET_FILE:rcs> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME vrama-rcs)
install(PROGRAMS packaging/vrama-demo DESTINATION ${CMAKE_INSTALL_BINDIR})
# Targets are stripped by their own rules when asked (CPack asks); the renamed one by this one.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vrama-rcs\")
    endif()")

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vrama)
install(FILES packaging/vrama.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/vrama.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/48x48/apps)

# The demo game's disc goes to share/vrama/demo as it is laid out, without the programs that
# travel on it (they are in bin/ already): the data directory zeph/, the compressed files setup/,
# the installation script install.dat and the slide show. vrama-demo installs the game from it.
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
set(CPACK_PACKAGE_CONTACT "vrama maintainers <vrama@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "first-person point-and-click adventure game engine, with its installer and tools")
set(CPACK_PACKAGE_DESCRIPTION
    "vrama plays first-person adventure games in 360-degree panoramas: scripts describe every \
place and object, films carry the player between positions, and sound plays on four channels. \
The package holds the engine (vrama), its headless replay (vrama-replay), the game installer \
(vrama-install), the DOS batch runner (dosrun), the sound set-up (setsound), the authoring \
tools (lzss, vrama-rcs, vrama-convert) and, when built with it, the demo game The Keeper's Lamp \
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
