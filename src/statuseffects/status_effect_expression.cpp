/*
 * Works a formula text out to a double in a single pass, without building a tree. Sum calls
 * Product and Product calls Factor, so `*`, `/` and `%` bind tighter than `+` and `-`, and a
 * parenthesis leads from Factor back to Sum. They all consume `rest_` from the front, while
 * `text_` stays whole for the error message.
 */
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.hpp"
#include "statuseffects/status_effect.hpp"

namespace quillmoor {
namespace {

/// Works an arithmetic text out by recursive descent.
class Calculator {
 public:
  explicit Calculator(std::string_view text) : text_(text), rest_(text) {}

  double Run() {
    const double value = Sum(0);
    SkipSpaces();
    // In "2 3" the sum ends after the 2, and the leftover 3 fails here at offset 2.
    if (!rest_.empty()) Fail();
    return value;
  }

 private:
  // Each nested minus sign or parenthesis goes one level deeper, so a long run of them throws
  // instead of exhausting the stack.
  static constexpr int kMaxDepth = 200;

  double Sum(int depth) {
    double value = Product(depth);
    while (const char sign = TakeOneOf("+-")) value += sign == '+' ? Product(depth) : -Product(depth);
    return value;
  }

  double Product(int depth) {
    double value = Factor(depth);
    while (const char operation = TakeOneOf("*/%")) {
      const double right = Factor(depth);
      value = operation == '*' ? value * right : operation == '/' ? value / right : std::fmod(value, right);
    }
    return value;
  }

  double Factor(int depth) {
    if (depth > kMaxDepth) Fail();
    if (TakeOneOf("-")) return -Factor(depth + 1);
    if (!TakeOneOf("(")) return Number();
    const double value = Sum(depth + 1);
    if (!TakeOneOf(")")) Fail();
    return value;
  }

  double Number() {
    // from_chars would also take "inf", "nan" or a minus sign; this lets only a digit or a point
    // begin a number.
    if (rest_.find_first_of("0123456789.") != 0) Fail();
    double value = 0.0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc()) Fail();
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return value;
  }

  /// 0 when the next character is none of them.
  char TakeOneOf(std::string_view characters) {
    SkipSpaces();
    if (rest_.empty() || characters.find(rest_.front()) == std::string_view::npos) return 0;
    const char taken = rest_.front();
    rest_.remove_prefix(1);
    return taken;
  }

  void SkipSpaces() { rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size())); }

  [[noreturn]] void Fail() const {
    throw std::invalid_argument(Format("Invalid expression \"{0}\" at offset {1}", text_, text_.size() - rest_.size()));
  }

  std::string_view text_;
  std::string_view rest_;
};

}  // namespace

double StatusEffect::Evaluate(std::string_view expression) { return Calculator(expression).Run(); }

}  // namespace quillmoor
