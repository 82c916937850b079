#pragma once
// The expression tree of conditions, `if` tests and assignments. Every node yields a signed
// 16-bit value; arithmetic wraps at 16 bits, comparisons and logic give exactly 0 or 1.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/string.h"
#include "engine/language/resource_reference.h"
#include "engine/script/region.h"

namespace engine {

class Game;

class Expression {
  public:
    virtual ~Expression() = default;
    virtual std::int16_t evaluate(Game& game) const = 0;
    // Adds the game files this expression names (see Statement::collectResources).
    virtual void collectResources(ResourceReferences&) const {}
    // Nodes on the longest path down from here, this one included.
    std::uint32_t depth() const { return depth_; }

  protected:
    std::uint32_t depth_ = 1;
};

using ExpressionPointer = std::unique_ptr<Expression>;

// An operand left empty by a failed parse counts as 0, so that a script with an error still runs.
std::int16_t evaluateOrZero(const ExpressionPointer& expression, Game& game);
std::uint32_t depthOf(const ExpressionPointer& expression);

class Constant final : public Expression {
  public:
    explicit Constant(std::int16_t value) : value_(value) {}
    std::int16_t evaluate(Game&) const override { return value_; }

  private:
    std::int16_t value_;
};

// `%name` reads a variable, `#name` a timer.
class VariableRef final : public Expression {
  public:
    enum class Kind { variable, timer };
    VariableRef(Kind kind, String name) : name_(std::move(name)), kind_(kind) {}
    std::int16_t evaluate(Game& game) const override;

  private:
    String name_;
    Kind kind_;
};

using UnaryOperation = std::int16_t (*)(std::int16_t);
using BinaryOperation = std::int16_t (*)(std::int16_t, std::int16_t);

class UnaryOp final : public Expression {
  public:
    UnaryOp(ExpressionPointer operand, UnaryOperation operation);
    std::int16_t evaluate(Game& game) const override;
    void collectResources(ResourceReferences& into) const override;

  private:
    ExpressionPointer operand_;
    UnaryOperation operation_;
};

// Both operands are always evaluated, the right one first: `and` and `or` do not short-circuit.
class BinaryOp final : public Expression {
  public:
    BinaryOp(ExpressionPointer left, ExpressionPointer right, BinaryOperation operation);
    std::int16_t evaluate(Game& game) const override;
    void collectResources(ResourceReferences& into) const override;

  private:
    ExpressionPointer left_;
    ExpressionPointer right_;
    BinaryOperation operation_;
};

// The questions a script asks the game about a name.
enum class Query { animationIsPlaying, effectIsPlaying, using_, owns, inInventory, intro };

class QueryCall final : public Expression {
  public:
    QueryCall(Query query, String argument) : argument_(std::move(argument)), query_(query) {}
    std::int16_t evaluate(Game& game) const override;
    void collectResources(ResourceReferences& into) const override;

  private:
    String argument_;
    Query query_;
};

// 1 while the cursor row and the bearing lie in the region.
class RegionTest final : public Expression {
  public:
    explicit RegionTest(const Region& region) : region_(region) {}
    std::int16_t evaluate(Game& game) const override;

  private:
    Region region_;
};

// 1 while an inventory item is in hand.
class UserQuery final : public Expression {
  public:
    std::int16_t evaluate(Game& game) const override;
};

// 1 while the hand holds nothing ("default").
class EmptyHandedQuery final : public Expression {
  public:
    std::int16_t evaluate(Game& game) const override;
};

// The operator table: what each token computes.
namespace operation {
std::int16_t logicalOr(std::int16_t l, std::int16_t r);
std::int16_t logicalAnd(std::int16_t l, std::int16_t r);
std::int16_t equal(std::int16_t l, std::int16_t r);
std::int16_t notEqual(std::int16_t l, std::int16_t r);
std::int16_t less(std::int16_t l, std::int16_t r);
std::int16_t greater(std::int16_t l, std::int16_t r);
std::int16_t lessOrEqual(std::int16_t l, std::int16_t r);
std::int16_t greaterOrEqual(std::int16_t l, std::int16_t r);
std::int16_t add(std::int16_t l, std::int16_t r);
std::int16_t subtract(std::int16_t l, std::int16_t r);
std::int16_t multiply(std::int16_t l, std::int16_t r);
// 1 for a zero divisor; otherwise truncated toward zero, cut to 16 bits.
std::int16_t divide(std::int16_t l, std::int16_t r);
std::int16_t logicalNot(std::int16_t v);
std::int16_t negate(std::int16_t v);
}  // namespace operation

// While one of these lives, expressions are evaluated without effects on the game, for a host that
// shows the player's surroundings to an author: `intro` plays no film, tells no observer and
// answers 0, as it does once intro films are skipped. Every other function only reads.
class EffectFreeEvaluation {
  public:
    EffectFreeEvaluation();
    ~EffectFreeEvaluation();
    EffectFreeEvaluation(const EffectFreeEvaluation&) = delete;
    EffectFreeEvaluation& operator=(const EffectFreeEvaluation&) = delete;
    static bool active();

  private:
    bool outer_;
};

// The conditions of a script object: all must hold, tested in order up to the first that does not.
class ConditionList {
  public:
    void append(ExpressionPointer condition) { conditions_.push_back(std::move(condition)); }
    bool hold(Game& game) const;
    void collectResources(ResourceReferences& into) const;
    std::size_t size() const { return conditions_.size(); }

  private:
    std::vector<ExpressionPointer> conditions_;
};

}  // namespace engine
