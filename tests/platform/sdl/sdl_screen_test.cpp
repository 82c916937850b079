// The window backend on SDL's video drivers without a screen: a real window, renderer and event
// queue with nothing shown anywhere, so it runs on machines without a display. The dummy driver
// draws with SDL's software renderer (what the automatic choice takes on a machine without a
// graphics card), the offscreen one with OpenGL, asked for as a player with a card would get it.
#include "platform/sdl/sdl_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/input_recorder.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_directory.h"

namespace platform::sdl {
namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

void setColour(Vga& vga, std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    vga.writeDacIndex(index);
    vga.writeDacData(r);
    vga.writeDacData(g);
    vga.writeDacData(b);
}

// A red screen with a green block at the top left (40 x 25 pixels) and a blue one at the
// bottom right, so that position, orientation and the 1.2 pixel shape all show.
void drawTestPicture(Vga& vga) {
    setColour(vga, 1, 63, 0, 0);
    setColour(vga, 2, 0, 63, 0);
    setColour(vga, 3, 0, 0, 63);
    std::uint8_t* frame = vga.frameBuffer();
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            frame[y * kScreenWidth + x] = x < 40 && y < 25 ? 2 : x >= 280 && y >= 175 ? 3 : 1;
        }
    }
}

void pushKey(SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void pushMotion(int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    SDL_PushEvent(&event);
}

void pushButton(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void pushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Sets an environment variable (or removes it, for nullptr) and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class SdlScreenTest : public testing::TestWithParam<const char*> {
  protected:
    // Opens the screen in graphics mode with the test picture shown, keyboard and mouse wired.
    // Input reaches the game at the first poll after each retrace: a frame, then that poll.
    MouseDriver::State nextFrameState() {
        vga->waitRetrace();
        return mouse.getState();
    }

    void open(int width, int height, Scaling scaling = Scaling::kNearest, double sensitivity = 1.0,
              bool vsync = false) {
        WindowSettings settings;
        settings.windowWidth = width;
        settings.windowHeight = height;
        settings.scaling = scaling;
        settings.mouseSensitivity = sensitivity;
        settings.vsync = vsync;
        settings.renderer =
            std::string(GetParam()) == "offscreen" ? Renderer::kAccelerated : Renderer::kAuto;
        screen = std::make_unique<SdlScreen>(settings, shots / "shots");
        vga = std::make_unique<Vga>(*screen);
        keyboard.connect(screen.get(), &mouse);
        mouse.connect(screen.get(), &keyboard);
        vga->setMode(kModeGraphics);
        drawTestPicture(*vga);
        vga->waitRetrace();
        keyboard.keyWaiting();  // takes whatever SDL said about the new window
    }

    image::RgbPicture capture() {
        image::RgbPicture picture;
        std::string error;
        EXPECT_TRUE(screen->captureWindow(picture, error)) << error;
        return picture;
    }

    static Rgb at(const image::RgbPicture& picture, int x, int y) {
        const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
        return {p[0], p[1], p[2]};
    }

    ScopedEnv driver{"SDL_VIDEODRIVER", GetParam()};
    testing_support::TempDirectory shots;
    std::unique_ptr<SdlScreen> screen;
    std::unique_ptr<Vga> vga;
    KeyboardBuffer keyboard;
    MouseDriver mouse;
};

TEST_P(SdlScreenTest, TheScreenLandsAtFourThreeWithBlackAroundIt) {
    struct Sample {
        int x;
        int y;
        Rgb colour;
    };
    const struct {
        int width;
        int height;
        std::vector<Sample> samples;
    } windows[] = {
        // 640 x 480 between bars 80 wide: each pixel 2 wide and 2.4 tall.
        {800,
         480,
         {{40, 240, kBlack},
          {79, 240, kBlack},
          {80, 240, kRed},
          {400, 240, kRed},
          {719, 240, kRed},
          {720, 240, kBlack},
          {140, 30, kGreen},
          {140, 70, kRed},
          {230, 30, kRed},
          {680, 450, kBlue},
          {680, 400, kRed}}},
        // 640 x 480 between bars 60 tall.
        {640,
         600,
         {{320, 30, kBlack},
          {320, 59, kBlack},
          {320, 60, kRed},
          {320, 539, kRed},
          {320, 540, kBlack},
          {60, 90, kGreen},
          {60, 130, kRed},
          {600, 510, kBlue}}},
    };
    for (const Scaling scaling : {Scaling::kNearest, Scaling::kSharp, Scaling::kSmooth}) {
        for (const auto& window : windows) {
            SCOPED_TRACE(testing::Message() << window.width << "x" << window.height << " scaling "
                                            << static_cast<int>(scaling));
            open(window.width, window.height, scaling);
            const image::RgbPicture picture = capture();
            ASSERT_EQ(picture.width, window.width);
            ASSERT_EQ(picture.height, window.height);
            for (const Sample& s : window.samples) {
                EXPECT_EQ(at(picture, s.x, s.y), s.colour) << "at " << s.x << "," << s.y;
            }
            screen.reset();
        }
    }
}

TEST_P(SdlScreenTest, NearestScalingGivesEveryPixelWholeRowsAndColumns) {
    open(640, 480, Scaling::kNearest);
    // The green block is 40 x 25 screen pixels: 80 x 60 window pixels, sharp edges.
    const image::RgbPicture picture = capture();
    EXPECT_EQ(at(picture, 79, 59), kGreen);
    EXPECT_EQ(at(picture, 80, 59), kRed);
    EXPECT_EQ(at(picture, 79, 60), kRed);
}

// Light and grey pixels of each lit run along a line of the window, in whole white pixels.
struct Runs {
    double leastLight = 1e9;
    double mostLight = 0;
    int mostGreys = 0;
};

Runs measureRuns(const image::RgbPicture& picture, bool across) {
    Runs runs;
    double light = 0;
    int greys = 0;
    const int length = across ? picture.width : picture.height;
    for (int i = 0; i < length; ++i) {
        const int x = across ? i : picture.width / 2;
        const int y = across ? picture.height / 2 : i;
        const int value = picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
        if (value > 0) {
            light += value / 255.0;
            greys += value < 255 ? 1 : 0;
        } else if (light > 0) {
            runs.leastLight = std::min(runs.leastLight, light);
            runs.mostLight = std::max(runs.mostLight, light);
            runs.mostGreys = std::max(runs.mostGreys, greys);
            light = 0;
            greys = 0;
        }
    }
    return runs;
}

TEST_P(SdlScreenTest, SharpScalingKeepsPixelsEvenAndEdgesCrisp) {
    // 1088 x 816: each pixel 3.4 window pixels wide and 4.08 tall, where whole-pixel scaling
    // alone would make columns and rows of uneven size.
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "columns" : "rows");
        open(1088, 816, Scaling::kSharp);
        setColour(*vga, 0, 0, 0, 0);
        setColour(*vga, 1, 63, 63, 63);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                vga->frameBuffer()[y * kScreenWidth + x] =
                    static_cast<std::uint8_t>((across ? x : y) & 1);
            }
        }
        vga->waitRetrace();
        const Runs runs = measureRuns(capture(), across);
        const double size = across ? 3.4 : 4.08;
        EXPECT_GT(runs.leastLight, size - 0.25);
        EXPECT_LT(runs.mostLight, size + 0.25);
        EXPECT_LE(runs.mostGreys, 2);  // at most one blended pixel on either side
        screen.reset();
    }
}

TEST_P(SdlScreenTest, ColourChangesShowAtTheNextRetrace) {
    open(640, 480);
    setColour(*vga, 1, 63, 63, 63);
    EXPECT_EQ(at(capture(), 320, 240), kRed);  // not before the retrace
    vga->waitRetrace();
    EXPECT_EQ(at(capture(), 320, 240), kWhite);
}

TEST_P(SdlScreenTest, AFrameThatChangesAFewRowsShowsThemOverTheRest) {
    open(640, 480);
    // Two rows across the middle turn blue, then one pixel of the last row turns green: a frame
    // sends only the rows that changed, and the window still shows the whole frame.
    std::fill_n(vga->frameBuffer() + 100 * kScreenWidth, 2 * kScreenWidth, std::uint8_t{3});
    vga->waitRetrace();
    vga->frameBuffer()[199 * kScreenWidth] = 2;
    vga->waitRetrace();
    const image::RgbPicture picture = capture();
    EXPECT_EQ(at(picture, 320, 241), kBlue);  // row 100
    EXPECT_EQ(at(picture, 320, 236), kRed);   // row 98
    EXPECT_EQ(at(picture, 20, 24), kGreen);   // the block at the top left, from the first frame
    EXPECT_EQ(at(picture, 1, 479), kGreen);   // row 199, column 0
    EXPECT_EQ(at(picture, 3, 479), kRed);     // row 199, column 1
    // New colours repaint every row, the unchanged ones too.
    setColour(*vga, 1, 63, 63, 63);
    vga->waitRetrace();
    EXPECT_EQ(at(capture(), 320, 236), kWhite);
}

TEST_P(SdlScreenTest, AScreenLeftWithoutRetracesStillShowsWhatWasDrawn) {
    open(640, 480);
    std::fill_n(vga->frameBuffer(), kScreenWidth * kScreenHeight, std::uint8_t{3});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    keyboard.keyWaiting();  // the game polls the keyboard instead of waiting for the retrace
    EXPECT_EQ(at(capture(), 320, 240), kBlue);
}

TEST_P(SdlScreenTest, RetraceKeepsTheSeventyHertzBeatWithAndWithoutVsync) {
    for (const bool vsync : {false, true}) {
        SCOPED_TRACE(vsync);
        open(640, 480, Scaling::kSharp, 1.0, vsync);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 14; ++frame) {
            vga->waitRetrace();
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_GE(elapsed, std::chrono::nanoseconds(13 * 14'285'714));
        EXPECT_LT(elapsed, std::chrono::seconds(2));
        screen.reset();
    }
}

TEST_P(SdlScreenTest, KeysArriveAsBiosKeysAndWindowKeysStayWithTheWindow) {
    open(640, 480);
    pushKey(SDLK_a, KMOD_LSHIFT);
    pushKey(SDLK_RETURN, KMOD_LALT);  // fullscreen on
    pushKey(SDLK_c, KMOD_LCTRL);
    pushKey(SDLK_F12);              // screenshot
    pushKey(SDLK_F10, KMOD_RCTRL);  // mouse release
    pushKey(SDLK_UP);
    pushKey(SDLK_RETURN, KMOD_LALT);  // fullscreen off
    vga->waitRetrace();               // input reaches the game at the first poll of a frame
    for (const int code : {int{'A'}, int{'c'}, 0, 0x48}) {
        ASSERT_TRUE(keyboard.keyWaiting());
        EXPECT_EQ(keyboard.readKey(), code);
    }
    EXPECT_FALSE(keyboard.keyWaiting());

    // The window's close button: keys not yet read are dropped, and every read from now on
    // gives Esc, however often the game asks.
    pushKey(SDLK_a);
    pushQuit();
    pushKey(SDLK_b);
    vga->waitRetrace();  // input reaches the game at the first poll of a frame
    for (int read = 0; read < 3; ++read) {
        ASSERT_TRUE(keyboard.keyWaiting());
        EXPECT_EQ(keyboard.readKey(), 27);
    }
    screen->waitForInput(keyboard, mouse);  // returns at once
    EXPECT_EQ(screen->lastScreenshot(), shots / "shots/shot0001.png");
    EXPECT_TRUE(std::filesystem::exists(shots / "shots/shot0001.png"));
}

TEST_P(SdlScreenTest, ThePauseDimsTheWindowAndSaysSoWhileTheGameScreenStays) {
    open(640, 480);
    const image::RgbPicture before = capture();
    EXPECT_EQ(at(before, 320, 100), kRed);
    screen->setPaused(true);
    const image::RgbPicture paused = capture();
    // Dimmed, not gone: the picture still shows under the notice.
    const Rgb dimmed = at(paused, 320, 100);
    EXPECT_GT(dimmed[0], 60);
    EXPECT_LT(dimmed[0], 200);
    EXPECT_EQ(dimmed[1], 0);
    // The notice's white letters stand in the middle of the window.
    int white = 0;
    for (int y = 200; y < 280; ++y) {
        for (int x = 0; x < 640; ++x) {
            white += at(paused, x, y) == kWhite;
        }
    }
    EXPECT_GT(white, 200);
    // The game's own screen and its screenshot are as they were.
    EXPECT_EQ(vga->frameBuffer()[100 * kScreenWidth + 160], 1);
    screen->setPaused(false);
    EXPECT_TRUE(capture().rgb == before.rgb);
}

TEST_P(SdlScreenTest, VolumeKeysBelongToTheWindowOnceSomeoneListens) {
    open(640, 480);
    // Without a listener (the installer, where a path may hold a minus) they are keys as any other.
    pushKey(SDLK_MINUS);
    pushKey(SDLK_m);
    vga->waitRetrace();
    for (const int code : {int{'-'}, int{'m'}}) {
        ASSERT_TRUE(keyboard.keyWaiting());
        EXPECT_EQ(keyboard.readKey(), code);
    }

    std::vector<int> levels;
    screen->setVolumeListener([&levels](int level) { levels.push_back(level); });
    const struct {
        SDL_Keycode key;
        std::uint16_t modifiers;
    } presses[] = {
        {SDLK_MINUS, KMOD_NONE},      {SDLK_KP_MINUS, KMOD_NONE}, {SDLK_m, KMOD_NONE},
        {SDLK_m, KMOD_LSHIFT},        {SDLK_EQUALS, KMOD_LSHIFT}, {SDLK_m, KMOD_NONE},
        {SDLK_KP_PLUS, KMOD_NONE},    {SDLK_PLUS, KMOD_NONE},     {SDLK_VOLUMEUP, KMOD_NONE},
        {SDLK_VOLUMEDOWN, KMOD_NONE},
    };
    for (const auto& press : presses) {
        pushKey(press.key, press.modifiers);
    }
    pushKey(SDLK_MINUS, KMOD_LCTRL);  // not a volume key
    vga->waitRetrace();
    // Told at once, then at each key: muting gives 0, and a step brings the sound back.
    EXPECT_EQ(levels, (std::vector<int>{100, 90, 80, 0, 80, 90, 0, 100, 100, 100, 90}));
    EXPECT_EQ(screen->volume(), 90);
    // Nothing else reached the game but what Ctrl+minus is to it.
    EXPECT_TRUE(keyboard.keyWaiting());
    while (keyboard.keyWaiting()) {
        EXPECT_NE(keyboard.readKey(), '-');
    }
}

// SDL's virtual game controller, plugged in for the test's lifetime or until unplugged.
class VirtualPad {
  public:
    VirtualPad() {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        index_ = index;
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void axis(SDL_GameControllerAxis which, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, which, static_cast<Sint16>(value));
    }
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, which, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void unplug() {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
            SDL_JoystickDetachVirtual(index_);
            joystick_ = nullptr;
        }
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_P(SdlScreenTest, AGameControllerTurnsTheViewAndClicksPlugAndPlay) {
    // The dummy drivers give the window no keyboard focus, without which SDL keeps a
    // controller's news from a program in the background.
    ScopedEnv background("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    open(640, 480);
    mouse.setHorizontalRange(0, 1535);
    mouse.setPosition(700, 80);
    auto pad = std::make_unique<VirtualPad>();
    const auto frames = [&](int count) {
        MouseDriver::State state;
        for (int i = 0; i < count; ++i) {
            state = nextFrameState();
        }
        return state;
    };
    frames(2);  // the controller arrives

    // The stick leant right turns the view, without the mouse ever being captured.
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    MouseDriver::State state = frames(35);
    EXPECT_GT(state.x, 700 + 100) << "half a second at full lean";
    EXPECT_EQ(state.y, 80);
    EXPECT_FALSE(screen->mouseCaptured());
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    frames(1);
    const int stopped = frames(1).x;
    EXPECT_EQ(frames(10).x, stopped);
    // The d-pad moves the cursor up.
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    state = frames(20);
    EXPECT_LT(state.y, 80);
    EXPECT_EQ(state.x, stopped);
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);

    // A is the left button, B the right one.
    pad->button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(frames(1).buttons, 1);
    pad->button(SDL_CONTROLLER_BUTTON_A, false);
    pad->button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(frames(1).buttons, 2);
    pad->button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(frames(1).buttons, 0);

    // Start pauses as P does, Back leaves as Esc does.
    pad->button(SDL_CONTROLLER_BUTTON_START, true);
    frames(1);
    pad->button(SDL_CONTROLLER_BUTTON_START, false);
    pad->button(SDL_CONTROLLER_BUTTON_BACK, true);
    frames(1);
    for (const int code : {int{'p'}, 27}) {
        ASSERT_TRUE(keyboard.keyWaiting());
        EXPECT_EQ(keyboard.readKey(), code);
    }
    pad->button(SDL_CONTROLLER_BUTTON_BACK, false);

    // Pulled out with A held, it lets go; one plugged in later works as well.
    pad->button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(frames(1).buttons, 1);
    pad->unplug();
    frames(1);
    EXPECT_EQ(frames(1).buttons, 0);
    pad = std::make_unique<VirtualPad>();
    frames(2);
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    EXPECT_LT(frames(20).x, stopped);
}

TEST_P(SdlScreenTest, TheMouseMovesTheGameOnlyWhileCaptured) {
    open(640, 480, Scaling::kNearest, 0.5);
    mouse.setPosition(100, 100);

    pushMotion(40, 40);
    pushButton(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(mouse.getState().x, 100);  // a free pointer does not turn the game
    EXPECT_TRUE(screen->mouseCaptured());
    EXPECT_EQ(mouse.getState().buttons, 0);  // the capturing click is not the game's

    pushButton(SDL_BUTTON_LEFT, false);
    pushMotion(3, -4);
    pushMotion(1, 0);
    MouseDriver::State state = nextFrameState();
    EXPECT_EQ(state.x, 102);  // 4 pixels at 0.5, the half carried from the first motion
    EXPECT_EQ(state.y, 98);

    pushButton(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(nextFrameState().buttons, 1);
    pushButton(SDL_BUTTON_RIGHT, true);
    EXPECT_EQ(nextFrameState().buttons, 3);
    pushButton(SDL_BUTTON_LEFT, false);
    EXPECT_EQ(nextFrameState().buttons, 2);

    pushKey(SDLK_F10, KMOD_LCTRL);
    pushMotion(20, 20);
    state = nextFrameState();
    EXPECT_FALSE(screen->mouseCaptured());
    EXPECT_EQ(state.buttons, 0);  // nothing stays held down behind the player's back
    EXPECT_EQ(state.x, 102);
    EXPECT_FALSE(keyboard.keyWaiting());  // Ctrl+F10 belongs to the window

    pushButton(SDL_BUTTON_RIGHT, true);
    nextFrameState();
    EXPECT_TRUE(screen->mouseCaptured());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    nextFrameState();
    EXPECT_FALSE(screen->mouseCaptured());
}

TEST_P(SdlScreenTest, AClickBetweenTwoReadsCountsOnce) {
    open(640, 480);
    pushButton(SDL_BUTTON_LEFT, true);  // captures the mouse
    pushButton(SDL_BUTTON_LEFT, false);
    ASSERT_EQ(mouse.getState().buttons, 0);

    // A tap: down and up again before the game looks.
    pushButton(SDL_BUTTON_RIGHT, true);
    pushButton(SDL_BUTTON_RIGHT, false);
    EXPECT_EQ(nextFrameState().buttons, 2);
    EXPECT_EQ(mouse.getState().buttons, 0);

    // A second press while the game still saw the first one held.
    pushButton(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(nextFrameState().buttons, 1);
    pushButton(SDL_BUTTON_LEFT, false);
    pushButton(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(nextFrameState().buttons, 0);
    EXPECT_EQ(mouse.getState().buttons, 1);

    // Letting the mouse go in the middle of a tap leaves nothing held.
    pushButton(SDL_BUTTON_LEFT, false);
    pushButton(SDL_BUTTON_RIGHT, true);
    pushKey(SDLK_F10, KMOD_LCTRL);
    EXPECT_EQ(nextFrameState().buttons, 2);
    EXPECT_EQ(mouse.getState().buttons, 0);
}

TEST_P(SdlScreenTest, AnUnchangedFrameIsNotDrawnAgain) {
    open(640, 480);
    const std::uint64_t start = screen->framesPresented();
    for (int frame = 0; frame < 5; ++frame) {
        vga->waitRetrace();
    }
    EXPECT_EQ(screen->framesPresented(), start);

    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);  // the system asks: the window redraws
    keyboard.keyWaiting();
    EXPECT_EQ(screen->framesPresented(), start + 1);

    vga->frameBuffer()[kScreenWidth * kScreenHeight - 1] = 2;
    vga->waitRetrace();
    vga->waitRetrace();
    EXPECT_EQ(screen->framesPresented(), start + 2);
    EXPECT_EQ(at(capture(), 639, 479), kGreen);
}

TEST_P(SdlScreenTest, TextModeHidesTheWindowAndLetsTheMouseGo) {
    open(640, 480);
    pushButton(SDL_BUTTON_LEFT, true);
    mouse.getState();
    ASSERT_TRUE(screen->mouseCaptured());
    vga->setMode(kModeText);
    EXPECT_FALSE(screen->mouseCaptured());
    pushButton(SDL_BUTTON_LEFT, true);  // a click cannot reach a hidden window
    mouse.getState();
    EXPECT_FALSE(screen->mouseCaptured());
}

TEST_P(SdlScreenTest, WaitingForAKeyBlocksUntilOneComes) {
    open(640, 480);
    const struct {
        const char* name;
        void (*send)();
        int expected;
    } cases[] = {
        {"a key", [] { pushKey(SDLK_x); }, 'x'},
        {"the window closed", [] { pushQuit(); }, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        std::thread sender([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            pushMotion(5, 5);  // motion alone does not end the wait
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            c.send();
        });
        screen->waitForInput(keyboard, mouse);
        const auto waited = std::chrono::steady_clock::now() - start;
        sender.join();
        EXPECT_GE(waited, std::chrono::milliseconds(200));
        EXPECT_EQ(mouse.getState().x, 0);  // the pointer was free all along
        ASSERT_TRUE(keyboard.keyWaiting());
        EXPECT_EQ(keyboard.readKey(), c.expected);
    }
}

TEST_P(SdlScreenTest, InputComesAtTheFirstPollOfAFrameAndIsRecordedForIt) {
    open(640, 480);
    std::ostringstream script;
    InputRecorder recorder(script);
    screen->setRecorder(&recorder);
    pushButton(SDL_BUTTON_LEFT, true);  // captures the mouse
    vga->waitRetrace();
    mouse.getState();  // frame 2's first poll (opening the screen showed frame 1)
    pushKey(SDLK_a);
    pushMotion(4, 0);
    EXPECT_FALSE(keyboard.keyWaiting());  // a later poll of the same frame gets nothing
    EXPECT_EQ(mouse.getState().x, 0);
    vga->waitRetrace();
    ASSERT_TRUE(keyboard.keyWaiting());
    EXPECT_EQ(keyboard.readKey(), 'a');
    EXPECT_EQ(mouse.getState().x, 4);

    // While the game waits for a key it gets what came, up to the first key, at once, written
    // for the next frame: a replay hands over everything up to the next key when the game waits.
    pushButton(SDL_BUTTON_RIGHT, true);
    pushMotion(2, 0);
    pushKey(SDLK_b);
    pushKey(SDLK_c);
    screen->waitForInput(keyboard, mouse);
    EXPECT_EQ(keyboard.readKey(), 'b');
    EXPECT_FALSE(keyboard.keyWaiting());  // c comes with the next frame
    vga->waitRetrace();
    ASSERT_TRUE(keyboard.keyWaiting());
    EXPECT_EQ(keyboard.readKey(), 'c');
    pushButton(SDL_BUTTON_RIGHT, false);
    pushQuit();
    vga->waitRetrace();
    EXPECT_EQ(mouse.getState().buttons, 2);  // the press is kept for the read that reports it
    EXPECT_EQ(keyboard.readKey(), 27);
    EXPECT_EQ(screen->frames(), 5u);

    EXPECT_EQ(script.str(),
              "3 mouse 4 0\n"
              "3 key a\n"
              "4 mouse 2 0\n"
              "4 press right\n"
              "4 key b\n"
              "4 key c\n"
              "5 release right\n"
              "# the window was closed\n"
              "5 key esc\n"
              "5 key esc\n");
}

TEST_P(SdlScreenTest, SaysWhetherADisplayIsThere) {
    std::string why;
    EXPECT_TRUE(SdlScreen::displayAvailable(why)) << why;
    {
        ScopedEnv unknown("SDL_VIDEODRIVER", "no-such-driver");
        why.clear();
        EXPECT_FALSE(SdlScreen::displayAvailable(why));
        EXPECT_FALSE(why.empty());
        EXPECT_THROW(SdlScreen(WindowSettings{}, shots.path()), std::runtime_error);
    }
    // With no display server SDL would quietly pick a driver without a screen: that is not a
    // display a player can use.
    ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv noX("DISPLAY", nullptr);
    ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    why.clear();
    EXPECT_FALSE(SdlScreen::displayAvailable(why));
    EXPECT_NE(why.find("display"), std::string::npos) << why;
}

// Under the sanitizers only the dummy driver: the OpenGL driver that the offscreen one loads for
// each window is unloaded with it, and LeakSanitizer then reports that driver's own memory as lost.
const std::vector<const char*> kDrivers = testing_support::builtWithSanitizers()
                                              ? std::vector<const char*>{"dummy"}
                                              : std::vector<const char*>{"dummy", "offscreen"};

INSTANTIATE_TEST_SUITE_P(Drivers, SdlScreenTest, testing::ValuesIn(kDrivers),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace platform::sdl
