# Tests of the DOS file layer.
set(VRAMA_TEST_DOS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/disc_image_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_names_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drive_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_handles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/find_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/names_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/path_lookup_test.cpp
)
