# The image kit: GIF decoding over the DOS file layer, PNG files on the host.
set(VRAMA_PLATFORM_IMAGE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gif_kit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/png_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/png_read.cpp
)
