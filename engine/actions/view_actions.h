#pragma once
// The actions that turn the view where the player stands: `face` jumps to a bearing, `turn`
// adds one. Neither animates nor changes the scene.

#include <cstdint>

#include "engine/language/statement.h"

namespace engine {

class ParseContext;

class FaceAction : public Statement {
  public:
    explicit FaceAction(std::int32_t bearing) : bearing_(bearing) {}
    std::uint8_t execute(Game& game) override;

    std::int32_t bearing() const { return bearing_; }

  private:
    std::int32_t bearing_;
};

// The amount is a bearing value as the script's degrees convert to one, so a turn by 7.5 degrees
// is no turn and a turn by 0 degrees is 1504 columns.
class TurnAction : public Statement {
  public:
    explicit TurnAction(std::int32_t amount) : amount_(amount) {}
    std::uint8_t execute(Game& game) override;

    std::int32_t amount() const { return amount_; }

  private:
    std::int32_t amount_;
};

// face ( bearing ) ;
StatementPointer parseFace(ParseContext& context);
// turn ( bearing ) ;
StatementPointer parseTurn(ParseContext& context);

}  // namespace engine
