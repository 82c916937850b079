# The window backend on SDL2: the screen in a window, keys and mouse from it, window settings.
set(VRAMA_PLATFORM_SDL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/changed_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_pacer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graphics_device.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_translation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/palette_lookup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quiet_libraries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/relative_motion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_screen_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_video.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_settings.cpp
)
