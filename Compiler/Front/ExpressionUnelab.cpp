// Module Expression: typed flat expressions back into abstract syntax.

#include "Front/AbsynUtil.h"
#include "Front/Expression.h"
#include "Front/DAEDump.h"
#include "Front/ExpressionUtil.h"
#include "Util/Failure.h"
#include "Util/OBuiltin.h"

namespace Expression {

using namespace DAE;
using DAE::exp;

namespace {

[[noreturn]] void unelabFailed(const exp& e) {
  fail("Expression.unelabExp failed on: " + DAEDump::printExpStr(e) + "\n");
}

List<Absyn::exp> unelabList(const List<exp>& es) {
  List<Absyn::exp>::Builder b;
  for (const exp& x : es) b.push_back(unelabExp(x));
  return b.finish();
}

Absyn::functionArgs positional(List<Absyn::exp> args) {
  return Absyn::FUNCTIONARGS{Absyn::positionalAndNamedArgs{std::move(args), {}}};
}

Absyn::componentRef ident(const std::string& name) { return Absyn::CREF_IDENT{name, {}}; }

// The size of an empty array literal's dimension as a fill argument: the
// outermost level holds no element unless its type says how many.
Absyn::exp emptyArraySize(const dimension& d, bool outermost) {
  if (outermost && !d.is<DIM_INTEGER>()) return Absyn::INTEGER{0};
  return unelabDimensionToFillExp(d);
}

}  // namespace

Absyn::exp unelabExp(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>: return Absyn::INTEGER{e.as<ICONST>().integer};
    case exp::index_of<RCONST>: return Absyn::REAL{OBuiltin::realString(e.as<RCONST>().real)};
    case exp::index_of<SCONST>: return Absyn::STRING{e.as<SCONST>().string};
    case exp::index_of<BCONST>: return Absyn::BOOL{e.as<BCONST>().bool_};
    case exp::index_of<ENUM_LITERAL>: return Absyn::CREF{AbsynUtil::pathToCref(e.as<ENUM_LITERAL>().name)};
    case exp::index_of<CREF>: return Absyn::CREF{unelabCref(e.as<CREF>().componentRef)};
    case exp::index_of<BINARY>: {
      const BINARY& b = e.as<BINARY>();
      Absyn::exp l = unelabExp(b.exp1);
      return Absyn::BINARY{l, unelabOperator(b.op), unelabExp(b.exp2)};
    }
    case exp::index_of<UNARY>: return Absyn::UNARY{unelabOperator(e.as<UNARY>().op), unelabExp(e.as<UNARY>().exp_)};
    case exp::index_of<LBINARY>: {
      const LBINARY& b = e.as<LBINARY>();
      Absyn::exp l = unelabExp(b.exp1);
      return Absyn::LBINARY{l, unelabOperator(b.op), unelabExp(b.exp2)};
    }
    case exp::index_of<LUNARY>: return Absyn::LUNARY{unelabOperator(e.as<LUNARY>().op), unelabExp(e.as<LUNARY>().exp_)};
    case exp::index_of<RELATION>: {
      const RELATION& r = e.as<RELATION>();
      Absyn::exp l = unelabExp(r.exp1);
      return Absyn::RELATION{l, unelabOperator(r.operator__), unelabExp(r.exp2)};
    }
    case exp::index_of<IFEXP>: {
      const IFEXP& i = e.as<IFEXP>();
      Absyn::exp c = unelabExp(i.expCond);
      Absyn::exp t = unelabExp(i.expThen);
      return Absyn::IFEXP{c, t, unelabExp(i.expElse), {}};
    }
    case exp::index_of<CALL>: {
      const CALL& c = e.as<CALL>();
      return Absyn::CALL{AbsynUtil::pathToCref(c.path), positional(unelabList(c.expLst))};
    }
    case exp::index_of<RECORD>: {
      const RECORD& c = e.as<RECORD>();
      return Absyn::CALL{AbsynUtil::pathToCref(c.path), positional(unelabList(c.exps))};
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const PARTEVALFUNCTION& c = e.as<PARTEVALFUNCTION>();
      return Absyn::PARTEVALFUNCTION{AbsynUtil::pathToCref(c.path), positional(unelabList(c.expList))};
    }
    case exp::index_of<ARRAY>: {
      const ARRAY& a = e.as<ARRAY>();
      if (!a.array.empty()) return Absyn::ARRAY{unelabList(a.array)};
      auto [el, dims] = ExpressionUtil::flattenArrayType(a.ty);
      List<Absyn::exp>::Builder args;
      args.push_back(unleabZeroExpFromType(el));
      bool outermost = true;
      for (const dimension& d : dims) {
        args.push_back(emptyArraySize(d, outermost));
        outermost = false;
      }
      return Absyn::CALL{ident("fill"), positional(args.finish())};
    }
    case exp::index_of<MATRIX>: {
      List<List<Absyn::exp>>::Builder rows;
      for (const List<exp>& row : e.as<MATRIX>().matrix) rows.push_back(unelabList(row));
      return Absyn::MATRIX{rows.finish()};
    }
    case exp::index_of<RANGE>: {
      const RANGE& r = e.as<RANGE>();
      Absyn::exp start = unelabExp(r.start);
      std::optional<Absyn::exp> step;
      if (r.step) step = unelabExp(*r.step);
      return Absyn::RANGE{start, step, unelabExp(r.stop)};
    }
    case exp::index_of<TUPLE>: return Absyn::TUPLE{unelabList(e.as<TUPLE>().PR)};
    case exp::index_of<CAST>: return unelabExp(e.as<CAST>().exp_);
    case exp::index_of<ASUB>:
      failLocated("Compiler/Front/Expression", "unelabExp", 9795, "Internal Error, can not unelab ASUB\n");
    case exp::index_of<TSUB>: {
      // Only the first result of a call is what the call denotes by itself.
      const TSUB& t = e.as<TSUB>();
      if (t.ix != 0) unelabFailed(e);
      return unelabExp(t.exp_);
    }
    case exp::index_of<SIZE>: {
      const SIZE& s = e.as<SIZE>();
      if (!s.sz) unelabFailed(e);
      Absyn::exp a = unelabExp(s.exp_);
      return Absyn::CALL{ident("size"), positional({a, unelabExp(*s.sz)})};
    }
    case exp::index_of<REDUCTION>: {
      const REDUCTION& r = e.as<REDUCTION>();
      Absyn::exp body = unelabExp(r.expr);
      List<Absyn::forIterator>::Builder its;
      for (const reductionIterator& it : r.iterators) its.push_back(unelabReductionIterator(it));
      return Absyn::CALL{AbsynUtil::pathToCref(r.reductionInfo_.path),
                         Absyn::FOR_ITER_FARG{body, r.reductionInfo_.iterType, its.finish()}};
    }
    default: unelabFailed(e);
  }
}

Absyn::operator_ unelabOperator(const operator_& op) {
  using A = Absyn::operator_;
  switch (op.index()) {
    case operator_::index_of<ADD>:
    case operator_::index_of<ADD_ARR>: return A::ADD;
    case operator_::index_of<ADD_ARRAY_SCALAR>: return A::ADD_EW;
    case operator_::index_of<SUB>:
    case operator_::index_of<SUB_ARR>: return A::SUB;
    case operator_::index_of<SUB_SCALAR_ARRAY>: return A::SUB_EW;
    case operator_::index_of<MUL>:
    case operator_::index_of<MUL_ARRAY_SCALAR>:
    case operator_::index_of<MUL_SCALAR_PRODUCT>:
    case operator_::index_of<MUL_MATRIX_PRODUCT>: return A::MUL;
    case operator_::index_of<MUL_ARR>: return A::MUL_EW;
    case operator_::index_of<DIV>:
    case operator_::index_of<DIV_ARRAY_SCALAR>: return A::DIV;
    case operator_::index_of<DIV_ARR>:
    case operator_::index_of<DIV_SCALAR_ARRAY>: return A::DIV_EW;
    case operator_::index_of<POW>:
    case operator_::index_of<POW_ARR>: return A::POW;
    case operator_::index_of<POW_ARR2>:
    case operator_::index_of<POW_ARRAY_SCALAR>:
    case operator_::index_of<POW_SCALAR_ARRAY>: return A::POW_EW;
    case operator_::index_of<UMINUS>:
    case operator_::index_of<UMINUS_ARR>: return A::UMINUS;
    case operator_::index_of<AND>: return A::AND;
    case operator_::index_of<OR>: return A::OR;
    case operator_::index_of<NOT>: return A::NOT;
    case operator_::index_of<LESS>: return A::LESS;
    case operator_::index_of<LESSEQ>: return A::LESSEQ;
    case operator_::index_of<GREATER>: return A::GREATER;
    case operator_::index_of<GREATEREQ>: return A::GREATEREQ;
    case operator_::index_of<EQUAL>: return A::EQUAL;
    default: return A::NEQUAL;
  }
}

Absyn::componentRef unelabCref(const componentRef& cr) {
  switch (cr.index()) {
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& c = cr.as<CREF_IDENT>();
      return Absyn::CREF_IDENT{c.ident_, unelabSubscripts(c.subscriptLst)};
    }
    case componentRef::index_of<CREF_QUAL>: {
      const CREF_QUAL& c = cr.as<CREF_QUAL>();
      List<Absyn::subscript> subs = unelabSubscripts(c.subscriptLst);
      return Absyn::CREF_QUAL{c.ident_, subs, unelabCref(c.componentRef)};
    }
    case componentRef::index_of<CREF_ITER>: {
      const CREF_ITER& c = cr.as<CREF_ITER>();
      return Absyn::CREF_IDENT{c.ident_, unelabSubscripts(c.subscriptLst)};
    }
    default: return Absyn::WILD{};
  }
}

List<Absyn::subscript> unelabSubscripts(const subscripts& subs) {
  List<Absyn::subscript>::Builder b;
  for (const subscript& s : subs) {
    if (s.is<WHOLEDIM>())
      b.push_back(Absyn::NOSUB{});
    else
      b.push_back(Absyn::SUBSCRIPT{unelabExp(*getSubscriptExp(s))});
  }
  return b.finish();
}

Absyn::subscript unelabDimension(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_BOOLEAN>: return Absyn::SUBSCRIPT{Absyn::CREF{ident("Boolean")}};
    case dimension::index_of<DIM_TERNARY>: return Absyn::SUBSCRIPT{Absyn::CREF{ident("__Vantrel_Ternary")}};
    case dimension::index_of<DIM_INTEGER>: return Absyn::SUBSCRIPT{Absyn::INTEGER{d.as<DIM_INTEGER>().integer}};
    case dimension::index_of<DIM_ENUM>:
      return Absyn::SUBSCRIPT{Absyn::CREF{AbsynUtil::pathToCref(d.as<DIM_ENUM>().enumTypeName)}};
    case dimension::index_of<DIM_EXP>: return Absyn::SUBSCRIPT{unelabExp(d.as<DIM_EXP>().exp_)};
    default: return Absyn::NOSUB{};
  }
}

Absyn::exp unelabDimensionToFillExp(const dimension& d) {
  switch (d.index()) {
    case dimension::index_of<DIM_INTEGER>: return Absyn::INTEGER{d.as<DIM_INTEGER>().integer};
    case dimension::index_of<DIM_EXP>: return unelabExp(d.as<DIM_EXP>().exp_);
    case dimension::index_of<DIM_BOOLEAN>: return Absyn::INTEGER{2};
    case dimension::index_of<DIM_TERNARY>: return Absyn::INTEGER{3};
    case dimension::index_of<DIM_ENUM>: return Absyn::INTEGER{d.as<DIM_ENUM>().size};
    default: return Absyn::INTEGER{0};  // an unknown size: no element is invented
  }
}

Absyn::forIterator unelabReductionIterator(const reductionIterator& it) {
  std::optional<Absyn::exp> guard;
  if (it.guardExp) guard = unelabExp(*it.guardExp);
  return Absyn::forIterator{it.id, guard, unelabExp(it.exp_)};
}

Absyn::exp unleabZeroExpFromType(const type_& ty) {
  switch (ty.index()) {
    case type_::index_of<T_INTEGER>: return Absyn::INTEGER{0};
    case type_::index_of<T_REAL>:
    case type_::index_of<T_UNKNOWN>: return Absyn::REAL{"0.0"};
    case type_::index_of<T_STRING>: return Absyn::STRING{""};
    case type_::index_of<T_BOOL>: return Absyn::BOOL{false};
    case type_::index_of<T_TERNARY>: return Absyn::TERNARY_UNKNOWN{};
    default:
      failLocated("Compiler/Front/Expression", "unleabZeroExpFromType", 9651,
                  "Expression.unleabZeroExpFromType: invalid input\n");
  }
}

const std::string& reductionIterName(const reductionIterator& it) { return it.id; }

}  // namespace Expression
