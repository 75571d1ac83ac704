#pragma once
// ExpressionDumpUtil: the priorities and associativities by which the
// template expression printer decides which operands need parentheses. A
// smaller priority binds tighter.

#include <cstdint>

#include "Front/DAE.h"

namespace ExpressionDumpUtil {

enum class associativity { LEFT, NONE };

std::int64_t operatorPriority(const DAE::operator_& op);
std::int64_t ternaryUnaryPriority(DAE::ternary_unary op);
std::int64_t ternaryBinaryPriority(DAE::ternary_binary op);
std::int64_t ternaryRelationPriority(DAE::ternary_relation op);
std::int64_t expPriority(const DAE::exp& e);

associativity operatorAssociativity(const DAE::operator_& op);
associativity ternaryUnaryAssociativity(DAE::ternary_unary op);
associativity ternaryBinaryAssociativity(DAE::ternary_binary op);
associativity ternaryRelationAssociativity(DAE::ternary_relation op);
associativity expAssociativity(const DAE::exp& e);

// True when operand, written as the left or right operand of parent, needs
// parentheses.
bool shouldParenthesize(const DAE::exp& parent, bool isRightOperand, const DAE::exp& operand);

}  // namespace ExpressionDumpUtil
