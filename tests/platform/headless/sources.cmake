# Tests of the headless display, frame hashes and scripted input.
set(VRAMA_TEST_HEADLESS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/frame_hash_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headless_display_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_recorder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_names_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script_numbers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script_parser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripted_input_test.cpp
)
