# The sound kit: its interface, the sample handles with their double-buffered streaming, the
# "DIG.INI" set-up and the headless backend on the virtual clock.
set(VRAMA_PLATFORM_SOUND_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sample_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_configuration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headless_sound_kit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wav_writer.cpp
)
# The real backend: an SDL2 audio device, with speexdsp resampling each sample to its rate.
set(VRAMA_PLATFORM_SOUND_SDL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/resampling_mixer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_sound_kit.cpp
)
