#pragma once
// The statements the language itself has: blocks, `if` with and without `else`, and assignments
// to variables and timers. They create no result code of their own; they pass on the first code
// other than "go on" that a statement inside them returns.

#include <vector>

#include "engine/base/string.h"
#include "engine/language/statement.h"
#include "engine/script/expression.h"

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

// `if` c1 s1 [`else if` c2 s2]... [`else` s]: the arms are tested in order and the statement of
// the first whose condition holds runs; when none holds, the `else` statement runs, if there is
// one. An else-if chain is the language's only multi-way choice, so it is kept as one flat list
// of arms: however long, it parses, runs and is freed without going one level deeper per arm.
class IfStatement final : public Statement {
  public:
    IfStatement(ExpressionPointer condition, StatementPointer then,
                StatementPointer otherwise = nullptr);
    // Adds an `else if` arm after the ones already there.
    void addArm(ExpressionPointer condition, StatementPointer then);
    void setOtherwise(StatementPointer otherwise) { otherwise_ = std::move(otherwise); }
    std::uint8_t execute(Game& game) override;
    void collectResources(ResourceReferences& into) const override;

  private:
    struct Arm {
        ExpressionPointer condition;
        StatementPointer then;
    };
    std::vector<Arm> arms_;
    StatementPointer otherwise_;  // none: nothing runs when no condition holds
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
