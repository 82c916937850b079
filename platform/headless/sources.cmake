# Headless backends: a display that keeps the virtual clock in step with the retrace, frame
# hashes, and input read from a script, for tests and replays.
set(VRAMA_PLATFORM_HEADLESS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/frame_hash.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headless_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_recorder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script_numbers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripted_input.cpp
)
