# The platform's own sources that the native and the browser builds share; each adds what only it
# has (the native build disc images, PNG files and its large stacks, the browser its stand-ins).
set(VRAMA_PLATFORM_COMMON_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/context.cpp
    ${CMAKE_CURRENT_LIST_DIR}/host_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/missing_file_reporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_end.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clock/real_clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clock/virtual_clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/console/terminal_console.cpp
    ${CMAKE_CURRENT_LIST_DIR}/console/terminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos/command_interpreter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos/host_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos/program_location.cpp
    ${CMAKE_CURRENT_LIST_DIR}/interrupts/break_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video/vga.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input/keyboard_buffer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input/mouse_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input/us_keyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headless/headless_machine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/captions/captions.cpp
)
