// A game controller for the window tests, put into the running game with LD_PRELOAD: SDL's
// virtual controllers exist only inside the process that makes them, and the tests' machines have
// no controller (nor /dev/uinput to fake one). When the game starts SDL's controller subsystem,
// one virtual controller is plugged in; a thread then reads commands appended to the file named
// by VRAMA_TEST_PAD_FILE, one a line:
//   leftx|lefty VALUE          the left stick's axis (-32768 to 32767)
//   a|b|start|back|up|down|left|right 0|1   a button let go or held
//   unplug                     the controller pulled out
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct VirtualPad {
    std::mutex mutex;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    std::thread reader;
    std::atomic<bool> stop{false};

    // A game that leaves without closing SDL's subsystems leaves the reader running.
    ~VirtualPad() {
        if (reader.joinable()) {
            stop = true;
            reader.detach();
        }
    }
};

VirtualPad& pad() {
    static VirtualPad instance;
    return instance;
}

void apply(const std::string& line) {
    static const std::map<std::string, SDL_GameControllerButton> kButtons = {
        {"a", SDL_CONTROLLER_BUTTON_A},
        {"b", SDL_CONTROLLER_BUTTON_B},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"back", SDL_CONTROLLER_BUTTON_BACK},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    std::istringstream words(line);
    std::string name;
    int value = 0;
    words >> name >> value;
    VirtualPad& p = pad();
    std::lock_guard lock(p.mutex);
    if (p.joystick == nullptr) {
        return;
    }
    if (name == "leftx" || name == "lefty") {
        SDL_JoystickSetVirtualAxis(
            p.joystick, name == "leftx" ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY,
            static_cast<Sint16>(value));
    } else if (const auto button = kButtons.find(name); button != kButtons.end()) {
        SDL_JoystickSetVirtualButton(p.joystick, button->second,
                                     value != 0 ? SDL_PRESSED : SDL_RELEASED);
    } else if (name == "unplug") {
        SDL_JoystickClose(p.joystick);
        SDL_JoystickDetachVirtual(p.index);
        p.joystick = nullptr;
    } else {
        std::fprintf(stderr, "virtual gamepad: unknown command \"%s\"\n", line.c_str());
    }
}

void readCommands(std::string path) {
    std::streamoff done = 0;
    std::string partial;
    while (!pad().stop) {
        std::ifstream file(path, std::ios::binary);
        if (file && file.seekg(done)) {
            std::string line;
            while (std::getline(file, line)) {
                if (file.eof()) {  // a line still being written
                    break;
                }
                done += static_cast<std::streamoff>(line.size()) + 1;
                apply(line);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void plugIn() {
    VirtualPad& p = pad();
    const char* path = std::getenv("VRAMA_TEST_PAD_FILE");
    if (path == nullptr || p.reader.joinable()) {
        return;
    }
    p.index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    p.joystick = p.index < 0 ? nullptr : SDL_JoystickOpen(p.index);
    if (p.joystick == nullptr) {
        std::fprintf(stderr, "virtual gamepad: %s\n", SDL_GetError());
        return;
    }
    p.stop = false;
    p.reader = std::thread(readCommands, std::string(path));
}

// Before SDL closes its joysticks: the reader must not touch one after that.
void pullOut() {
    VirtualPad& p = pad();
    if (p.reader.joinable()) {
        p.stop = true;
        p.reader.join();
    }
    std::lock_guard lock(p.mutex);
    if (p.joystick != nullptr) {
        SDL_JoystickClose(p.joystick);
        SDL_JoystickDetachVirtual(p.index);
        p.joystick = nullptr;
    }
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_InitSubSystem(Uint32 flags) {
    static const auto real = next<int (*)(Uint32)>("SDL_InitSubSystem");
    const int result = real(flags);
    if (result == 0 && (flags & SDL_INIT_GAMECONTROLLER) != 0) {
        plugIn();
    }
    return result;
}

void SDL_QuitSubSystem(Uint32 flags) {
    static const auto real = next<void (*)(Uint32)>("SDL_QuitSubSystem");
    if ((flags & (SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK)) != 0) {
        pullOut();
    }
    real(flags);
}

void SDL_Quit(void) {
    static const auto real = next<void (*)()>("SDL_Quit");
    pullOut();
    real();
}
}
