# Tests of vrama-convert, run through the program as an author runs it and through its library.
set(VRAMA_TEST_CONVERT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/convert_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picture_round_trip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/film_round_trip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/overlay_coding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/authored_overlay_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shared_palette_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/slide_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bad_input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/damaged_file_test.cpp
)
