#pragma once
// Whether the machine has a graphics card the window could draw with.

namespace platform::sdl {

// True when the host offers a rendering device (a DRM render node, the NVIDIA or WSL device).
// Without one, OpenGL is a software rasteriser that costs a tenth of a second of processor time
// to start, where SDL's own drawing of a 320 x 200 picture starts at once.
bool machineHasGraphicsDevice();

}  // namespace platform::sdl
