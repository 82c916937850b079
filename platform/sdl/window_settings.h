#pragma once
// What the player can change about the game window (and what it says on the terminal), kept in a
// small text file of "key = value" lines beside the game. Every setting has a default, so the file
// is optional.

#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

inline constexpr const char* kSettingsFileName = "vrama.ini";

enum class Scaling {
    kSharp,    // whole-pixel enlargement first, then a smooth last step: crisp and even rows
    kNearest,  // every output pixel from the nearest screen pixel: crisp, rows of uneven height
    kSmooth,   // bilinear all the way: even, but soft
};

// Who draws the picture into the window.
enum class Renderer {
    kAuto,         // the graphics card when the machine has one, else SDL's own drawing
    kAccelerated,  // the graphics card, through OpenGL or the like
    kSoftware,     // SDL's own drawing into the window, no graphics library at all
};

struct WindowSettings {
    // 0 lets the window fit the display; when only one is 0 it follows the other at 4:3.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;  // fullscreen at the desktop's resolution
    Scaling scaling = Scaling::kSharp;
    Renderer renderer = Renderer::kAuto;
    // Mouse driver units per pixel of pointer motion.
    double mouseSensitivity = 1.0;
    // The sound's level, 0 (silent) to 100 (as the game mixes it); the volume keys change it
    // while the game runs.
    int volume = 100;
    // Game controllers: how far (percent of its travel) a stick must lean before it moves
    // anything, and how many mouse driver units a second it turns the view when leant all the way
    // (the cursor moves up and down at a quarter of that).
    int gamepadDeadZone = 20;
    int gamepadSpeed = 800;
    // Present in step with the display's refresh; otherwise frames are paced by the clock alone.
    bool vsync = true;
    // Name on standard error, once each, the game files that could not be opened for reading.
    bool logMissing = true;
    // Captions over the picture; none given: on while no sound is heard (the sound is off, or
    // no device opened).
    std::optional<bool> captions;
    // Author mode: live scripts, F5 restarts the position, F2 shows the objects' regions.
    bool author = false;
    // Files to write, relative to the installation directory; empty writes none. `record`
    // receives the game's input as an input script for vrama-replay, `frameHashes` a hash of
    // every frame presented, as vrama-replay --hash prints them.
    std::string record;
    std::string frameHashes;

    // Reads `hostPath`; a missing file gives the defaults without a word. Each line that cannot
    // be used leaves its setting at the default and adds one line to `warnings`.
    static WindowSettings load(const std::string& hostPath, std::vector<std::string>& warnings);
    // The same for text already read; `source` names it in the warnings.
    static WindowSettings parse(const std::string& text, const std::string& source,
                                std::vector<std::string>& warnings);
};

}  // namespace platform::sdl
