#include "Front/ExpressionDumpUtil.h"

namespace ExpressionDumpUtil {

using namespace DAE;

std::int64_t operatorPriority(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<POW>:
    case operator_::index_of<POW_ARRAY_SCALAR>:
    case operator_::index_of<POW_SCALAR_ARRAY>:
    case operator_::index_of<POW_ARR>:
    case operator_::index_of<POW_ARR2>: return 5;
    case operator_::index_of<MUL>:
    case operator_::index_of<DIV>:
    case operator_::index_of<MUL_ARR>:
    case operator_::index_of<DIV_ARR>:
    case operator_::index_of<MUL_ARRAY_SCALAR>:
    case operator_::index_of<MUL_SCALAR_PRODUCT>:
    case operator_::index_of<MUL_MATRIX_PRODUCT>:
    case operator_::index_of<DIV_ARRAY_SCALAR>:
    case operator_::index_of<DIV_SCALAR_ARRAY>: return 6;
    case operator_::index_of<ADD>:
    case operator_::index_of<SUB>:
    case operator_::index_of<UMINUS>:
    case operator_::index_of<UMINUS_ARR>:
    case operator_::index_of<ADD_ARR>:
    case operator_::index_of<SUB_ARR>:
    case operator_::index_of<ADD_ARRAY_SCALAR>:
    case operator_::index_of<SUB_SCALAR_ARRAY>: return 7;
    case operator_::index_of<NOT>: return 9;
    case operator_::index_of<AND>: return 10;
    case operator_::index_of<OR>: return 11;
    default:  // the six relations
      return 8;
  }
}

std::int64_t ternaryUnaryPriority(ternary_unary) { return 9; }
std::int64_t ternaryBinaryPriority(ternary_binary op) { return op == ternary_binary::TAND ? 10 : 11; }
std::int64_t ternaryRelationPriority(ternary_relation) { return 7; }

std::int64_t expPriority(const exp& e) {
  switch (e.index()) {
    case exp::index_of<EXP_REF>:
    case exp::index_of<ASUB>:
    case exp::index_of<TSUB>: return 1;
    case exp::index_of<CALL>:
    case exp::index_of<RECORD>:
    case exp::index_of<PARTEVALFUNCTION>:
    case exp::index_of<CAST>:
    case exp::index_of<SIZE>:
    case exp::index_of<NOEVENT>:
    case exp::index_of<BOX>:
    case exp::index_of<UNBOX>: return 2;
    case exp::index_of<ARRAY>:
    case exp::index_of<MATRIX>: return 3;
    case exp::index_of<BINARY>: return operatorPriority(e.as<BINARY>().op);
    case exp::index_of<UNARY>: return operatorPriority(e.as<UNARY>().op);
    case exp::index_of<LBINARY>: return operatorPriority(e.as<LBINARY>().op);
    case exp::index_of<LUNARY>: return operatorPriority(e.as<LUNARY>().op);
    case exp::index_of<RELATION>: return operatorPriority(e.as<RELATION>().operator__);
    case exp::index_of<TRELATION>: return ternaryRelationPriority(e.as<TRELATION>().op);
    case exp::index_of<TUNARY>: return ternaryUnaryPriority(e.as<TUNARY>().op);
    case exp::index_of<TBINARY>: return ternaryBinaryPriority(e.as<TBINARY>().op);
    case exp::index_of<RANGE>: return 12;
    case exp::index_of<IFEXP>: return 13;
    case exp::index_of<REDUCTION>: return 14;
    default:  // constants, references, tuples, code, empty
      return 0;
  }
}

associativity operatorAssociativity(const operator_& op) {
  switch (op.index()) {
    case operator_::index_of<POW>:
    case operator_::index_of<POW_ARRAY_SCALAR>:
    case operator_::index_of<POW_SCALAR_ARRAY>:
    case operator_::index_of<POW_ARR>:
    case operator_::index_of<POW_ARR2>:
    case operator_::index_of<NOT>:
    case operator_::index_of<LESS>:
    case operator_::index_of<LESSEQ>:
    case operator_::index_of<GREATER>:
    case operator_::index_of<GREATEREQ>:
    case operator_::index_of<EQUAL>:
    case operator_::index_of<NEQUAL>: return associativity::NONE;
    default: return associativity::LEFT;
  }
}

associativity ternaryUnaryAssociativity(ternary_unary) { return associativity::NONE; }
associativity ternaryBinaryAssociativity(ternary_binary) { return associativity::LEFT; }
associativity ternaryRelationAssociativity(ternary_relation) { return associativity::NONE; }

associativity expAssociativity(const exp& e) {
  switch (e.index()) {
    case exp::index_of<BINARY>: return operatorAssociativity(e.as<BINARY>().op);
    case exp::index_of<UNARY>: return operatorAssociativity(e.as<UNARY>().op);
    case exp::index_of<LBINARY>: return operatorAssociativity(e.as<LBINARY>().op);
    case exp::index_of<LUNARY>: return operatorAssociativity(e.as<LUNARY>().op);
    case exp::index_of<RELATION>: return operatorAssociativity(e.as<RELATION>().operator__);
    case exp::index_of<TBINARY>: return associativity::LEFT;
    default: return associativity::NONE;
  }
}

bool shouldParenthesize(const exp& parent, bool isRightOperand, const exp& operand) {
  std::int64_t p = expPriority(parent);
  std::int64_t c = expPriority(operand);
  if (c != p) return c > p;
  return expAssociativity(operand) == associativity::NONE || isRightOperand;
}

}  // namespace ExpressionDumpUtil
