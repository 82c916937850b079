#pragma once
// The statements the language itself has: blocks, `if` with and without `else`, and assignments
// to variables and timers. They create no result code of their own; they pass on the first code
// other than "go on" that a statement inside them returns.

#include <vector>

#include "engine/base/string.h"
#include "engine/script/expression.h"
#include "engine/script/statement.h"

namespace engine {

// An empty statement slot, left by a failed parse, simply goes on.
std::uint8_t executeOrGoOn(const StatementPointer& statement, Game& game);

class Block final : public Statement {
  public:
    void append(StatementPointer statement) { statements_.push_back(std::move(statement)); }
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

  private:
    std::vector<StatementPointer> statements_;
};

class IfStatement final : public Statement {
  public:
    IfStatement(ExpressionPointer condition, StatementPointer then)
        : condition_(std::move(condition)), then_(std::move(then)) {}
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

  private:
    ExpressionPointer condition_;
    StatementPointer then_;
};

class IfElseStatement final : public Statement {
  public:
    IfElseStatement(ExpressionPointer condition, StatementPointer then, StatementPointer otherwise)
        : condition_(std::move(condition)),
          then_(std::move(then)),
          otherwise_(std::move(otherwise)) {}
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

  private:
    ExpressionPointer condition_;
    StatementPointer then_;
    StatementPointer otherwise_;
};

// `%name = value;` stores into a variable, `#name = value;` into a timer.
class SetStatement final : public Statement {
  public:
    enum class Target { variable, timer };
    SetStatement(Target target, String name, ExpressionPointer value)
        : name_(std::move(name)), value_(std::move(value)), target_(target) {}
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

  private:
    String name_;
    ExpressionPointer value_;
    Target target_;
};

}  // namespace engine
