# Tests of the image kit, with their GIF and PNG writers.
set(VRAMA_TEST_IMAGE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gif_encoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gif_decode_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gif_kit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gif_damage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/png_raw_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/png_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_scale_test.cpp
)
