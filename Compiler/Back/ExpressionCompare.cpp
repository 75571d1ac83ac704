#include "Back/ExpressionCompare.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "Util/AbsynCompare.h"
#include "Util/Failure.h"
#include "Util/OBuiltin.h"

namespace ExpressionCompare {

using namespace DAE;
using DAE::exp;

namespace {

template <class T, class F>
bool listEqual(const List<T>& a, const List<T>& b, F&& eq) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!eq(*i, *j)) return false;
  return i == a.end() && j == b.end();
}

bool expListEqual(const List<exp>& a, const List<exp>& b) {
  if (a.same(b)) return true;
  return listEqual(a, b, expEqual);
}

bool subsEqual(const subscripts& a, const subscripts& b) {
  if (a.same(b)) return true;
  return listEqual(a, b, subscriptEqual);
}

bool optExpEqual(const std::optional<exp>& a, const std::optional<exp>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || expEqual(*a, *b);
}

// The integral value of a real, when it has one inside the 64-bit range.
std::optional<std::int64_t> realAsInt(double r) {
  if (!OBuiltin::float_is_int(r)) return std::nullopt;
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

std::int64_t wrapNeg(std::int64_t v) { return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(v)); }
std::int64_t wrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

bool intEqualsReal(std::int64_t i, double r) {
  std::optional<std::int64_t> v = realAsInt(r);
  return v && *v == i;
}

// The operand of a unary minus, when e is one.
const exp* negatedOperand(const exp& e) {
  const UNARY* u = e.get<UNARY>();
  if (u && u->op.is<UMINUS>()) return &u->exp_;
  return nullptr;
}

bool unaryEqual(const UNARY& x, const exp& b) {
  const UNARY* y = b.get<UNARY>();
  return y && operatorEqual(x.op, y->op) && expEqual(x.exp_, y->exp_);
}

bool binaryLike(const exp& x1, const operator_& o1, const exp& y1, const exp& x2, const operator_& o2, const exp& y2) {
  return operatorEqual(o1, o2) && expEqual(x1, x2) && expEqual(y1, y2);
}

}  // namespace

bool operatorEqual(const operator_& a, const operator_& b) { return a.index() == b.index(); }

bool subscriptEqual(const subscript& a, const subscript& b) {
  if (a.index() != b.index()) return false;
  switch (a.index()) {
    case subscript::index_of<WHOLEDIM>: return true;
    case subscript::index_of<SLICE>: return expEqual(a.as<SLICE>().exp_, b.as<SLICE>().exp_);
    case subscript::index_of<INDEX>: return expEqual(a.as<INDEX>().exp_, b.as<INDEX>().exp_);
    default: return expEqual(a.as<WHOLE_NONEXP>().exp_, b.as<WHOLE_NONEXP>().exp_);
  }
}

bool crefEqual(const componentRef& a0, const componentRef& b0) {
  const componentRef* a = &a0;
  const componentRef* b = &b0;
  while (true) {
    if (a->same(*b)) return true;
    if (a->index() != b->index()) return false;
    switch (a->index()) {
      case componentRef::index_of<WILD>: return true;
      case componentRef::index_of<CREF_IDENT>: {
        const CREF_IDENT& x = a->as<CREF_IDENT>();
        const CREF_IDENT& y = b->as<CREF_IDENT>();
        return x.ident_ == y.ident_ && subsEqual(x.subscriptLst, y.subscriptLst);
      }
      case componentRef::index_of<CREF_ITER>: {
        const CREF_ITER& x = a->as<CREF_ITER>();
        const CREF_ITER& y = b->as<CREF_ITER>();
        return x.ident_ == y.ident_ && x.index == y.index && subsEqual(x.subscriptLst, y.subscriptLst);
      }
      default: {
        const CREF_QUAL& x = a->as<CREF_QUAL>();
        const CREF_QUAL& y = b->as<CREF_QUAL>();
        if (x.ident_ != y.ident_ || !subsEqual(x.subscriptLst, y.subscriptLst)) return false;
        a = &x.componentRef;
        b = &y.componentRef;
      }
    }
  }
}

bool crefEqualWithoutSubs(const componentRef& a, const componentRef& b) {
  return a.same(b) || crefEqualWithoutSubs2(a, b);
}

bool crefEqualWithoutSubs2(const componentRef& a0, const componentRef& b0) {
  const componentRef* a = &a0;
  const componentRef* b = &b0;
  while (true) {
    if (const CREF_IDENT* x = a->get<CREF_IDENT>()) {
      const CREF_IDENT* y = b->get<CREF_IDENT>();
      return y && x->ident_ == y->ident_;
    }
    const CREF_QUAL* x = a->get<CREF_QUAL>();
    const CREF_QUAL* y = b->get<CREF_QUAL>();
    if (!x || !y || x->ident_ != y->ident_) return false;
    a = &x->componentRef;
    b = &y->componentRef;
  }
}

bool expEqual(const exp& a, const exp& b) {
  if (a.same(b)) return true;
  switch (a.index()) {
    case exp::index_of<ICONST>: {
      std::int64_t i = a.as<ICONST>().integer;
      if (const ICONST* j = b.get<ICONST>()) return i == j->integer;
      if (const RCONST* r = b.get<RCONST>()) return intEqualsReal(i, r->real);
      if (const exp* n = negatedOperand(b))
        if (const ICONST* j = n->get<ICONST>()) return i == wrapNeg(j->integer);
      return false;
    }
    case exp::index_of<RCONST>: {
      double r = a.as<RCONST>().real;
      if (const RCONST* s = b.get<RCONST>()) return r == s->real;
      if (const ICONST* i = b.get<ICONST>()) return intEqualsReal(i->integer, r);
      if (const exp* n = negatedOperand(b))
        if (const RCONST* s = n->get<RCONST>()) return r == -s->real;
      return false;
    }
    case exp::index_of<SCONST>: {
      const SCONST* y = b.get<SCONST>();
      return y && y->string == a.as<SCONST>().string;
    }
    case exp::index_of<BCONST>: {
      const BCONST* y = b.get<BCONST>();
      return y && y->bool_ == a.as<BCONST>().bool_;
    }
    case exp::index_of<TCONST>: {
      const TCONST* y = b.get<TCONST>();
      return y && equal_ternary(a.as<TCONST>().ternaryValue, y->ternaryValue);
    }
    case exp::index_of<CLKCONST>: {
      const CLKCONST* y = b.get<CLKCONST>();
      return y && equal_clockKind(a.as<CLKCONST>().clk, y->clk);
    }
    case exp::index_of<ENUM_LITERAL>: {
      const ENUM_LITERAL& x = a.as<ENUM_LITERAL>();
      const ENUM_LITERAL* y = b.get<ENUM_LITERAL>();
      return y && x.index == y->index && AbsynCompare::pathEqualIgnoreFQ(x.name, y->name);
    }
    case exp::index_of<CREF>: {
      const CREF* y = b.get<CREF>();
      return y && crefEqual(a.as<CREF>().componentRef, y->componentRef);
    }
    case exp::index_of<EXP_REF>: {
      const EXP_REF* y = b.get<EXP_REF>();
      const EXP_REF& x = a.as<EXP_REF>();
      return y && expEqual(x.ref.exp_, y->ref.exp_) && x.ref.ident_ == y->ref.ident_;
    }
    case exp::index_of<BINARY>: {
      const BINARY& x = a.as<BINARY>();
      const BINARY* y = b.get<BINARY>();
      return y && binaryLike(x.exp1, x.op, x.exp2, y->exp1, y->op, y->exp2);
    }
    case exp::index_of<UNARY>: {
      const UNARY& x = a.as<UNARY>();
      if (x.op.is<UMINUS>()) {
        if (const ICONST* j = x.exp_.get<ICONST>())
          if (const ICONST* i = b.get<ICONST>()) return i->integer == wrapNeg(j->integer);
        if (const RCONST* s = x.exp_.get<RCONST>())
          if (const RCONST* r = b.get<RCONST>()) return r->real == -s->real;
      }
      return unaryEqual(x, b);
    }
    case exp::index_of<LBINARY>: {
      const LBINARY& x = a.as<LBINARY>();
      const LBINARY* y = b.get<LBINARY>();
      return y && binaryLike(x.exp1, x.op, x.exp2, y->exp1, y->op, y->exp2);
    }
    case exp::index_of<LUNARY>: {
      const LUNARY& x = a.as<LUNARY>();
      const LUNARY* y = b.get<LUNARY>();
      return y && operatorEqual(x.op, y->op) && expEqual(x.exp_, y->exp_);
    }
    case exp::index_of<TBINARY>: {
      const TBINARY& x = a.as<TBINARY>();
      const TBINARY* y = b.get<TBINARY>();
      return y && x.op == y->op && expEqual(x.exp1, y->exp1) && expEqual(x.exp2, y->exp2);
    }
    case exp::index_of<TUNARY>: {
      const TUNARY& x = a.as<TUNARY>();
      const TUNARY* y = b.get<TUNARY>();
      return y && x.op == y->op && expEqual(x.exp_, y->exp_);
    }
    case exp::index_of<TRELATION>: {
      const TRELATION& x = a.as<TRELATION>();
      const TRELATION* y = b.get<TRELATION>();
      return y && x.op == y->op && expEqual(x.exp1, y->exp1) && expEqual(x.exp2, y->exp2);
    }
    case exp::index_of<RELATION>: {
      const RELATION& x = a.as<RELATION>();
      const RELATION* y = b.get<RELATION>();
      return y && binaryLike(x.exp1, x.operator__, x.exp2, y->exp1, y->operator__, y->exp2);
    }
    case exp::index_of<IFEXP>: {
      const IFEXP& x = a.as<IFEXP>();
      const IFEXP* y = b.get<IFEXP>();
      return y && expEqual(x.expCond, y->expCond) && expEqual(x.expThen, y->expThen) && expEqual(x.expElse, y->expElse);
    }
    case exp::index_of<CALL>: {
      const CALL& x = a.as<CALL>();
      const CALL* y = b.get<CALL>();
      return y && AbsynCompare::pathEqualIgnoreFQ(x.path, y->path) && expListEqual(x.expLst, y->expLst);
    }
    case exp::index_of<RECORD>: {
      const RECORD& x = a.as<RECORD>();
      const RECORD* y = b.get<RECORD>();
      return y && AbsynCompare::pathEqualIgnoreFQ(x.path, y->path) && expListEqual(x.exps, y->exps);
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const PARTEVALFUNCTION& x = a.as<PARTEVALFUNCTION>();
      const PARTEVALFUNCTION* y = b.get<PARTEVALFUNCTION>();
      return y && AbsynCompare::pathEqualIgnoreFQ(x.path, y->path) && expListEqual(x.expList, y->expList);
    }
    case exp::index_of<ARRAY>: {
      const ARRAY& x = a.as<ARRAY>();
      const ARRAY* y = b.get<ARRAY>();
      return y && equal_type_(x.ty, y->ty) && expListEqual(x.array, y->array);
    }
    case exp::index_of<MATRIX>: {
      const MATRIX& x = a.as<MATRIX>();
      const MATRIX* y = b.get<MATRIX>();
      return y && equal_type_(x.ty, y->ty) && listEqual(x.matrix, y->matrix, expListEqual);
    }
    case exp::index_of<RANGE>: {
      const RANGE& x = a.as<RANGE>();
      const RANGE* y = b.get<RANGE>();
      return y && expEqual(x.start, y->start) && optExpEqual(x.step, y->step) && expEqual(x.stop, y->stop);
    }
    case exp::index_of<TUPLE>: {
      const TUPLE* y = b.get<TUPLE>();
      return y && expListEqual(a.as<TUPLE>().PR, y->PR);
    }
    case exp::index_of<CAST>: {
      const CAST& x = a.as<CAST>();
      const CAST* y = b.get<CAST>();
      return y && equal_type_(x.ty, y->ty) && expEqual(x.exp_, y->exp_);
    }
    case exp::index_of<ASUB>: {
      const ASUB& x = a.as<ASUB>();
      const ASUB* y = b.get<ASUB>();
      return y && expEqual(x.exp_, y->exp_) && expListEqual(x.sub, y->sub);
    }
    case exp::index_of<TSUB>: {
      const TSUB& x = a.as<TSUB>();
      const TSUB* y = b.get<TSUB>();
      return y && expEqual(x.exp_, y->exp_) && x.ix == y->ix;
    }
    case exp::index_of<SIZE>: {
      const SIZE& x = a.as<SIZE>();
      const SIZE* y = b.get<SIZE>();
      return y && expEqual(x.exp_, y->exp_) && optExpEqual(x.sz, y->sz);
    }
    case exp::index_of<CODE>:
      if (b.is<ICONST>() || b.is<RCONST>() || b.is<SCONST>()) return false;
      throw InvalidArgument("exp_equal: CODE");
    case exp::index_of<EMPTY>: {
      const EMPTY& x = a.as<EMPTY>();
      const EMPTY* y = b.get<EMPTY>();
      return y && x.scope == y->scope && crefEqual(x.name, y->name);
    }
    case exp::index_of<REDUCTION>: return b.is<REDUCTION>() && equal_exp(a, b);
    case exp::index_of<NOEVENT>: {
      const NOEVENT* y = b.get<NOEVENT>();
      return y && expEqual(a.as<NOEVENT>().exp_, y->exp_);
    }
    case exp::index_of<BOX>: {
      const BOX* y = b.get<BOX>();
      return y && expEqual(a.as<BOX>().exp_, y->exp_);
    }
    default: {
      const UNBOX* y = b.get<UNBOX>();
      return y && expEqual(a.as<UNBOX>().exp_, y->exp_);
    }
  }
}

// ---- hashes --------------------------------------------------------------------

std::int64_t mix(std::int64_t h, std::int64_t v) { return OBuiltin::simpleMixHash(h, v); }

std::int64_t genericHashInt(std::int64_t v) {
  std::uint64_t x = static_cast<std::uint64_t>(v);
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return static_cast<std::int64_t>(x & 0x3FFFFFFFu);
}

std::int64_t genericHashReal(double r) {
  if (std::optional<std::int64_t> i = realAsInt(r)) return genericHashInt(*i);
  if (std::isnan(r)) return genericHashInt(0x7ff8);
  std::uint64_t bits;
  std::memcpy(&bits, &r, sizeof bits);
  return genericHashInt(static_cast<std::int64_t>(bits ^ 0x5bd1e995ULL));
}

std::int64_t genericHashString(const std::string& s) { return OBuiltin::stringHashDjb2(s); }

namespace {

// The numeric value of a literal as far as expEqual looks through it: an
// Integer literal, a Real literal, or the negation of either.
struct numericKey {
  bool isInt;
  std::int64_t i;
  double r;
};

std::optional<numericKey> literalKey(const exp& e) {
  if (const ICONST* c = e.get<ICONST>()) return numericKey{true, c->integer, 0.0};
  if (const RCONST* c = e.get<RCONST>()) {
    if (std::optional<std::int64_t> i = realAsInt(c->real)) return numericKey{true, *i, 0.0};
    return numericKey{false, 0, c->real};
  }
  if (const exp* n = negatedOperand(e)) {
    // A negation of a keyed literal is keyed by the negated value, so that
    // every form that expEqual relates hashes alike.
    std::optional<numericKey> k = literalKey(*n);
    if (!k) return std::nullopt;
    if (k->isInt) return numericKey{true, wrapNeg(k->i), 0.0};
    double r = -k->r;
    if (std::optional<std::int64_t> i = realAsInt(r)) return numericKey{true, *i, 0.0};
    return numericKey{false, 0, r};
  }
  return std::nullopt;
}

std::int64_t hashKey(const numericKey& k) { return k.isInt ? genericHashInt(k.i) : genericHashReal(k.r); }

std::int64_t hashExpList(const List<exp>& l) { return hashList(hashExp, l); }

std::int64_t binaryHash(const exp& x, const operator_& op, const exp& y) {
  return mix(mix(hashExp(x), hashOp(op)), hashExp(y));
}

std::int64_t pathHash(const Absyn::path& p) { return AbsynCompare::hashPath(p); }

}  // namespace

std::int64_t hashOp(const operator_& op) { return op.index() + 25; }

std::int64_t hashReductionInfo(const reductionInfo& info) { return pathHash(info.path) + 22; }

std::int64_t hashReductionIter(const reductionIterator& it) {
  std::int64_t h = mix(genericHashString(it.id), hashExp(it.exp_));
  if (it.guardExp) return mix(h, hashExp(*it.guardExp)) + 23;
  return h + 24;
}

std::int64_t hashSubscript(const subscript& s) {
  switch (s.index()) {
    case subscript::index_of<WHOLEDIM>: return 1;
    case subscript::index_of<SLICE>: return hashExp(s.as<SLICE>().exp_) + 3;
    case subscript::index_of<INDEX>: {
      const exp& e = s.as<INDEX>().exp_;
      // Every index that expEqual takes for the integer v hashes as v + 2.
      std::optional<numericKey> k = literalKey(e);
      if (k && k->isInt) return wrapAdd(k->i, 2);
      return hashExp(e) + 4;
    }
    default: return hashExp(s.as<WHOLE_NONEXP>().exp_) + 5;
  }
}

std::int64_t hashSubscripts(const subscripts& subs) {
  if (subs.empty()) return 0;
  const subscripts& t1 = subs.tail();
  if (t1.empty()) return hashSubscript(subs.head());
  const subscripts& t2 = t1.tail();
  if (t2.empty()) return mix(hashSubscript(subs.head()), hashSubscript(t1.head()));
  if (t2.tail().empty())
    return mix(mix(hashSubscript(subs.head()), hashSubscript(t1.head())), hashSubscript(t2.head()));
  return mix(hashSubscript(subs.head()), hashSubscripts(t1));
}

std::int64_t hashComponentRef(const componentRef& cr) {
  switch (cr.index()) {
    case componentRef::index_of<WILD>: return 4;
    case componentRef::index_of<CREF_IDENT>: {
      const CREF_IDENT& c = cr.as<CREF_IDENT>();
      return mix(genericHashString(c.ident_), hashSubscripts(c.subscriptLst)) + 2;
    }
    case componentRef::index_of<CREF_ITER>: {
      const CREF_ITER& c = cr.as<CREF_ITER>();
      return mix(genericHashString(c.ident_), hashSubscripts(c.subscriptLst)) + 3;
    }
    default: {
      const CREF_QUAL& c = cr.as<CREF_QUAL>();
      return mix(mix(genericHashString(c.ident_), hashSubscripts(c.subscriptLst)), hashComponentRef(c.componentRef)) +
             1;
    }
  }
}

std::int64_t hashExp(const exp& e) {
  switch (e.index()) {
    case exp::index_of<ICONST>:
    case exp::index_of<RCONST>: return hashKey(*literalKey(e));
    case exp::index_of<SCONST>: return genericHashString(e.as<SCONST>().string);
    case exp::index_of<BCONST>: return genericHashInt(e.as<BCONST>().bool_ ? 1 : 0);
    case exp::index_of<TCONST>: {
      const ternary& t = e.as<TCONST>().ternaryValue;
      return mix(26, t ? (*t ? 2 : 1) : 0);
    }
    case exp::index_of<CLKCONST>: return mix(27, e.as<CLKCONST>().clk.index());
    case exp::index_of<ENUM_LITERAL>: return pathHash(e.as<ENUM_LITERAL>().name);
    case exp::index_of<CREF>: return hashComponentRef(e.as<CREF>().componentRef);
    case exp::index_of<EXP_REF>: {
      const expression_ref& r = e.as<EXP_REF>().ref;
      return mix(hashExp(r.exp_), genericHashString(r.ident_)) + 28;
    }
    case exp::index_of<BINARY>: {
      const BINARY& b = e.as<BINARY>();
      return binaryHash(b.exp1, b.op, b.exp2) + 1;
    }
    case exp::index_of<UNARY>: {
      if (std::optional<numericKey> k = literalKey(e)) return hashKey(*k);
      const UNARY& u = e.as<UNARY>();
      return mix(hashOp(u.op), hashExp(u.exp_)) + 2;
    }
    case exp::index_of<LBINARY>: {
      const LBINARY& b = e.as<LBINARY>();
      return binaryHash(b.exp1, b.op, b.exp2) + 3;
    }
    case exp::index_of<LUNARY>: {
      const LUNARY& u = e.as<LUNARY>();
      return mix(hashOp(u.op), hashExp(u.exp_)) + 4;
    }
    case exp::index_of<TBINARY>: {
      const TBINARY& b = e.as<TBINARY>();
      return mix(mix(hashExp(b.exp1), static_cast<int>(b.op) + 60), hashExp(b.exp2)) + 29;
    }
    case exp::index_of<TUNARY>: {
      const TUNARY& u = e.as<TUNARY>();
      return mix(static_cast<int>(u.op) + 60, hashExp(u.exp_)) + 30;
    }
    case exp::index_of<TRELATION>: {
      const TRELATION& b = e.as<TRELATION>();
      return mix(mix(hashExp(b.exp1), static_cast<int>(b.op) + 70), hashExp(b.exp2)) + 31;
    }
    case exp::index_of<RELATION>: {
      const RELATION& r = e.as<RELATION>();
      return binaryHash(r.exp1, r.operator__, r.exp2) + 5;
    }
    case exp::index_of<IFEXP>: {
      const IFEXP& i = e.as<IFEXP>();
      return mix(mix(hashExp(i.expCond), hashExp(i.expThen)), hashExp(i.expElse)) + 6;
    }
    case exp::index_of<CALL>: {
      const CALL& c = e.as<CALL>();
      return mix(hashExpList(c.expLst), pathHash(c.path)) + 7;
    }
    case exp::index_of<RECORD>: {
      const RECORD& c = e.as<RECORD>();
      return mix(hashExpList(c.exps), pathHash(c.path)) + 8;
    }
    case exp::index_of<PARTEVALFUNCTION>: {
      const PARTEVALFUNCTION& c = e.as<PARTEVALFUNCTION>();
      return mix(hashExpList(c.expList), pathHash(c.path)) + 9;
    }
    case exp::index_of<ARRAY>: return hashExpList(e.as<ARRAY>().array) + 10;
    case exp::index_of<MATRIX>: return hashList(hashExpList, e.as<MATRIX>().matrix) + 11;
    case exp::index_of<RANGE>: {
      const RANGE& r = e.as<RANGE>();
      if (r.step) return mix(mix(hashExp(r.start), hashExp(*r.step)), hashExp(r.stop)) + 12;
      return mix(hashExp(r.start), hashExp(r.stop)) + 13;
    }
    case exp::index_of<TUPLE>: return hashExpList(e.as<TUPLE>().PR) + 14;
    case exp::index_of<CAST>: return hashExp(e.as<CAST>().exp_) + 15;
    case exp::index_of<ASUB>: {
      const ASUB& a = e.as<ASUB>();
      return wrapAdd(wrapAdd(hashExp(a.exp_), hashExpList(a.sub)), 16);
    }
    case exp::index_of<TSUB>: {
      const TSUB& t = e.as<TSUB>();
      return mix(hashExp(t.exp_), genericHashInt(t.ix)) + 17;
    }
    case exp::index_of<SIZE>: {
      const SIZE& s = e.as<SIZE>();
      if (s.sz) return mix(hashExp(s.exp_), hashExp(*s.sz)) + 18;
      return hashExp(s.exp_) + 19;
    }
    case exp::index_of<CODE>: return 32;
    case exp::index_of<EMPTY>: {
      const EMPTY& m = e.as<EMPTY>();
      return mix(genericHashString(m.scope), hashComponentRef(m.name)) + 33;
    }
    case exp::index_of<REDUCTION>: {
      const REDUCTION& r = e.as<REDUCTION>();
      return mix(mix(hashReductionInfo(r.reductionInfo_), hashExp(r.expr)), hashList(hashReductionIter, r.iterators)) +
             22;
    }
    case exp::index_of<NOEVENT>: return hashExp(e.as<NOEVENT>().exp_) + 34;
    case exp::index_of<BOX>: return hashExp(e.as<BOX>().exp_) + 35;
    default: return hashExp(e.as<UNBOX>().exp_) + 36;
  }
}

namespace {
std::int64_t reduceMod(std::int64_t h, std::int64_t n) {
  if (n == 0) throw DivisionByZero("Division_by_zero");
  return (h & 0x3FFFFFFF) % n;
}
}  // namespace

std::int64_t hashComponentRefMod(const componentRef& cr, std::int64_t n) { return reduceMod(hashComponentRef(cr), n); }
std::int64_t hashExpMod(const exp& e, std::int64_t n) { return reduceMod(hashExp(e), n); }

}  // namespace ExpressionCompare
