# The DOS file layer: drive table, DOS paths and names, and the file services over the host.
set(VRAMA_PLATFORM_DOS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/disc_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_path.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_time.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drive_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_system_directories.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_system_find.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_system_handles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_system_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/host_entries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/host_io.cpp
)
