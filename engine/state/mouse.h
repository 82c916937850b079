#pragma once
// The mouse as the game uses it. `Mouse` is a thin layer over the mouse driver; `TurnMouse` turns
// the driver's horizontal motion into a bearing around the panorama and re-centres the pointer
// every frame, so the view can turn for ever in either direction.

#include <cstdint>

namespace engine {

struct MouseState {
    std::uint16_t x = 0;  // for TurnMouse: the bearing
    std::uint16_t y = 0;
    std::uint16_t buttons = 0;  // bit 0 left, bit 1 right
};

inline constexpr std::uint16_t kLeftButton = 1;
inline constexpr std::uint16_t kRightButton = 2;

class Mouse {
  public:
    Mouse(std::uint16_t maxX, std::uint16_t maxY);
    virtual ~Mouse();
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    virtual void setRange(std::uint16_t maxX, std::uint16_t maxY);
    virtual MouseState getState();
    virtual void setPosition(std::uint16_t x, std::uint16_t y);

  protected:
    std::uint16_t maxX_ = 0;
    std::uint16_t maxY_ = 0;
};

class TurnMouse : public Mouse {
  public:
    TurnMouse(std::uint16_t width, std::uint16_t height);

    // Columns 0 to 639 and rows 0 to height - 1; the bearing starts half way round.
    void setRange(std::uint16_t width, std::uint16_t height) override;
    // Consumes the horizontal motion since the last call and turns the bearing by it.
    MouseState getState() override;
    // The bearing becomes `bearing`; the pointer goes to column 319 of row y.
    void setPosition(std::uint16_t bearing, std::uint16_t y) override;

    std::uint16_t width() const { return width_; }
    std::uint16_t bearing() const { return bearing_; }
    std::uint16_t centreX() const { return centreX_; }

  private:
    std::uint16_t width_ = 0;
    std::uint16_t bearing_ = 0;
    std::uint16_t centreX_ = 0;
};

}  // namespace engine
