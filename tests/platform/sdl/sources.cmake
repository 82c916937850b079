# Tests of the window backend; they link SDL2 and run on SDL's dummy video driver, so they need
# no display. window_smoke.cpp runs only where a real display is.
set(VRAMA_TEST_SDL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/author_overlay_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/caption_overlay_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/changed_rows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_pacer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gamepad_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_translation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/palette_lookup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/relative_motion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_screen_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_smoke.cpp
)
