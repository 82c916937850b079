#pragma once
// Every executable script node, language statements and actions alike, runs on the Game and
// answers with one byte that tells the enclosing sequence whether to go on.

#include <cstdint>
#include <memory>

#include "engine/language/resource_reference.h"

namespace engine {

class Game;

enum ResultCode : std::uint8_t {
    kGoOn = 1,             // run the next statement
    kPositionChanged = 2,  // stop the sequence: the player has moved (journey, position)
    kStopSequence = 3,     // stop the sequence (end)
};

class Statement {
  public:
    virtual ~Statement() = default;
    virtual std::uint8_t execute(Game& game) = 0;
    // Adds the game files this statement and the statements and expressions it holds name, in
    // script order. Statements that name none keep this.
    virtual void collectResources(ResourceReferences&) const {}
};

using StatementPointer = std::unique_ptr<Statement>;

}  // namespace engine
