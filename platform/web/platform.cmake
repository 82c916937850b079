# The platform library of the browser build: the same services as the native one, less what a
# browser cannot have (disc images, PNG files, threads, other programs). giflib comes built for
# the browser from Debian's source package (scripts/web); VRAMA_WEB_GIFLIB names its prefix.
set(VRAMA_WEB_GIFLIB "" CACHE PATH "giflib built with emcc: a prefix with include/ and lib/")
if(NOT EXISTS "${VRAMA_WEB_GIFLIB}/include/gif_lib.h")
    message(FATAL_ERROR "VRAMA_WEB_GIFLIB (\"${VRAMA_WEB_GIFLIB}\") holds no giflib built with emcc")
endif()
add_library(web_giflib STATIC IMPORTED)
set_target_properties(web_giflib PROPERTIES
    IMPORTED_LOCATION "${VRAMA_WEB_GIFLIB}/lib/libgif.a"
    INTERFACE_INCLUDE_DIRECTORIES "${VRAMA_WEB_GIFLIB}/include")

include(sources.cmake)
include(dos/sources.cmake)
include(headless/sources.cmake)
include(sound/sources.cmake)
list(REMOVE_ITEM VRAMA_PLATFORM_DOS_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dos/disc_image.cpp)

add_library(vrama_platform STATIC
    ${VRAMA_PLATFORM_COMMON_SOURCES}
    image/bitmap_info.cpp
    image/gif_kit.cpp
    web/no_disc_images.cpp
    ${VRAMA_PLATFORM_DOS_SOURCES}
    ${VRAMA_PLATFORM_HEADLESS_SOURCES}
    ${VRAMA_PLATFORM_SOUND_SOURCES}
)
target_link_libraries(vrama_platform PUBLIC web_giflib)
