#pragma once
// The actions that take the player to another position: `journey`, which turns to the start,
// plays the film and arrives facing the end bearing, and `position`, which jumps there at once.
// Both end the statement sequence they are in.

#include <cstdint>

#include "engine/base/string.h"
#include "engine/language/statement.h"

namespace engine {

class ParseContext;

class JourneyAction : public Statement {
  public:
    JourneyAction(std::int32_t start, String film, std::int32_t end, String position);
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

    const String& film() const { return film_; }
    const String& position() const { return position_; }
    std::int32_t start() const { return start_; }
    std::int32_t end() const { return end_; }

  private:
    String film_;
    String position_;
    std::int32_t start_;
    std::int32_t end_;
};

class PositionAction : public Statement {
  public:
    static constexpr std::int32_t kKeepBearing = -1;

    PositionAction(String position, std::int32_t bearing);
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

    const String& position() const { return position_; }
    std::int32_t bearing() const { return bearing_; }

  private:
    String position_;
    std::int32_t bearing_;
};

// journey ( start , film , end , position ) ;
StatementPointer parseJourney(ParseContext& context);
// position ( name ) ;   or   position ( name , bearing ) ;
StatementPointer parsePosition(ParseContext& context);

}  // namespace engine
