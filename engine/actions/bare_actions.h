#pragma once
// The actions without arguments: dropping the item in hand, leaving the inventory, and `end`,
// which stops the statement sequence it is in.

#include <cstdint>

#include "engine/language/statement.h"

namespace engine {

class ParseContext;

class DropItAction : public Statement {
  public:
    std::uint8_t execute(Game& game) override;
};

// Returns to the saved position once the current sequence has run to its end: unlike `position`
// it lets the statements after it run.
class LeaveInventoryAction : public Statement {
  public:
    std::uint8_t execute(Game& game) override;
};

class EndAction : public Statement {
  public:
    std::uint8_t execute(Game& game) override;
};

// keyword ( ) ;
StatementPointer parseDropIt(ParseContext& context);
StatementPointer parseLeaveInventory(ParseContext& context);
StatementPointer parseEnd(ParseContext& context);

}  // namespace engine
