#pragma once
// SDL's video subsystem and the objects it hands out, released in the right order by their
// owners.

#include <SDL.h>

#include <memory>
#include <string>

namespace platform::sdl {

// Starts SDL's video subsystem (with the hints this program needs) for the object's lifetime.
class SdlVideo {
  public:
    // Throws std::runtime_error with SDL's reason when there is no usable display.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Whether the video subsystem can start here; if not, SDL's reason in `why`. When it can, it
    // stays started for the next SdlVideo object, which takes it over.
    static bool available(std::string& why);
};

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;

}  // namespace platform::sdl
