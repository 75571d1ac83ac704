#include "Back/UnitExpressionParser.h"

#include <vector>

namespace UnitExpressionParser {

namespace {

using UnitLexer::tokenKind;
using namespace UnitExpression;

class Parser {
public:
  Parser(const tokenFunction& read, UnitLexer::lexerState& state) : read_(read), state_(state) {}

  unitExpression run() {
    advance();
    unitExpression e = unitExp(0);
    if (tok_.kind != tokenKind::EOF_) throw Error();
    return e;
  }

private:
  const tokenFunction& read_;
  UnitLexer::lexerState& state_;
  UnitLexer::token tok_;
  std::size_t tokStart_ = 0;

  void advance() {
    tokStart_ = state_.pos;
    tok_ = read_(state_);
  }
  // The token that ends a unit_exp at this nesting depth.
  static tokenKind closer(int depth) { return depth > 0 ? tokenKind::RPAR : tokenKind::EOF_; }
  void expectNumeratorFollow(int depth) {
    if (tok_.kind != tokenKind::DIV && tok_.kind != closer(depth)) throw Error();
  }
  void expectDenominatorFollow(int depth) {
    if (tok_.kind != closer(depth)) throw Error();
  }

  // After UNIT_SYMBOL: an optional exponent.
  unitFactor factor() {
    unitFactor f{unitOperand{tok_.text}, std::nullopt};
    advance();
    std::optional<exponentSign> sign;
    if (tok_.kind == tokenKind::EXPONENT_SIGN) {
      sign = tok_.sign;
      advance();
      if (tok_.kind != tokenKind::INTEGER) throw Error();
    }
    if (tok_.kind == tokenKind::INTEGER) {
      f.exponent = unitExponent{sign, {tok_.value, tok_.text}};
      advance();
    }
    return f;
  }

  unitExpression parenthesised(int depth) {
    if (depth + 1 > maxNesting) throw Error();
    advance();
    unitExpression e = unitExp(depth + 1);
    if (tok_.kind != tokenKind::RPAR) throw Error();
    advance();
    return e;
  }

  unitNumerator numerator(int depth) {
    switch (tok_.kind) {
      case tokenKind::INTEGER: {
        std::string text = tok_.text;
        std::size_t start = tokStart_;
        advance();
        expectNumeratorFollow(depth);
        if (text != "1") {
          state_.pos = start + text.size();  // the message names the number's own position
          throw SyntaxError(text);
        }
        return One{};
      }
      case tokenKind::LPAR: {
        unitExpression e = parenthesised(depth);
        expectNumeratorFollow(depth);
        return NumeratorParen{e};
      }
      case tokenKind::UNIT_SYMBOL: {
        std::vector<unitFactor> chain{factor()};
        while (tok_.kind == tokenKind::MUL) {
          advance();
          if (tok_.kind != tokenKind::UNIT_SYMBOL) throw Error();
          chain.push_back(factor());
        }
        expectNumeratorFollow(depth);
        std::shared_ptr<const unitFactors> rest;
        for (std::size_t i = chain.size() - 1; i > 0; --i) rest = std::make_shared<unitFactors>(chain[i], rest);
        return NumeratorFactors{unitFactors(chain[0], rest)};
      }
      default: throw Error();
    }
  }

  unitDenominator denominator(int depth) {
    if (tok_.kind == tokenKind::UNIT_SYMBOL) {
      unitFactor f = factor();
      expectDenominatorFollow(depth);
      return DenominatorFactor{f};
    }
    if (tok_.kind == tokenKind::LPAR) {
      unitExpression e = parenthesised(depth);
      expectDenominatorFollow(depth);
      return DenominatorParen{e};
    }
    throw Error();
  }

  unitExpression unitExp(int depth) {
    unitNumerator n = numerator(depth);
    if (tok_.kind != tokenKind::DIV) return NumeratorOnly{n};
    advance();
    return Fraction{n, denominator(depth)};
  }
};

}  // namespace

UnitExpression::unitExpression unit_expression(const tokenFunction& read, UnitLexer::lexerState& state) {
  return Parser(read, state).run();
}

}  // namespace UnitExpressionParser
