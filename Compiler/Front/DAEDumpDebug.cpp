// DAEDump: bindings, constant values and modifications as debugging text.

#include <charconv>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/DAEDump.h"
#include "Util/Numbers.h"
#include "Front/Dump.h"
#include "Front/SCodeDump.h"

namespace DAEDump {

using namespace DAE;

namespace {
const List<Values::value>* elementsOf(const Values::value& v) {
  if (const auto* a = v.get<Values::ARRAY>()) return &a->valueLst;
  return nullptr;
}
}  // namespace

std::string printBindingSourceStr(bindingSource s) {
  return s == bindingSource::BINDING_FROM_DEFAULT_VALUE ? "[DEFAULT VALUE]" : "[START VALUE]";
}

std::string printConstStr(const_ c) {
  switch (c) {
    case const_::C_CONST: return "C_CONST";
    case const_::C_PARAM: return "C_PARAM";
    case const_::C_VAR: return "C_VAR";
    case const_::C_UNKNOWN: return "C_UNKNOWN";
  }
  return "C_UNKNOWN";
}

std::string printBindingStr(const binding& b) {
  if (const auto* e = b.get<EQBOUND>()) {
    std::string v = e->evaluatedExp ? "SOME(" + Dump::valString(1, *e->evaluatedExp) + ")" : "NONE()";
    return "DAE.EQBOUND(" + printExpStr(e->exp_) + ", " + v + ", " + printConstStr(e->constant_) + ", " +
           printBindingSourceStr(e->source) + ")";
  }
  if (const auto* v = b.get<VALBOUND>())
    return "DAE.VALBOUND(" + unparseValues({v->valBound}) + ", " + printBindingSourceStr(v->source) + ")";
  return "UNBOUND";
}

std::string unparsePrimType(const List<Values::value>& l) {
  if (l.empty()) return "{}";
  const Values::value& v = l.head();
  switch (v.index()) {
    case Values::value::index_of<Values::INTEGER>: return "i";
    case Values::value::index_of<Values::REAL>: return "r";
    case Values::value::index_of<Values::STRING>: return "s";
    case Values::value::index_of<Values::BOOL>: return "b";
    case Values::value::index_of<Values::ARRAY>: return unparsePrimType(v.as<Values::ARRAY>().valueLst);
    default: return "error";
  }
}

std::int64_t unparseNumDims(const List<Values::value>& l) {
  std::int64_t n = 1;
  const List<Values::value>* cur = &l;
  while (!cur->empty()) {
    const List<Values::value>* inner = elementsOf(cur->head());
    if (!inner) break;
    ++n;
    cur = inner;
  }
  return n;
}

std::string unparseDimSizes(const List<Values::value>& l) {
  std::string s;
  const List<Values::value>* cur = &l;
  for (;;) {
    s += Numbers::intString(static_cast<std::int64_t>(cur->size()));
    const List<Values::value>* inner = cur->empty() ? nullptr : elementsOf(cur->head());
    if (!inner) return s;
    s += ' ';
    cur = inner;
  }
}

std::string unparseArrayDescription(const List<Values::value>& l) {
  return "# " + unparsePrimType(l) + "[" + Numbers::intString(unparseNumDims(l)) + " " + unparseDimSizes(l);
}

std::string unparseDescription(const List<Values::value>& vals) {
  std::string s;
  for (const Values::value& v : vals) {
    switch (v.index()) {
      case Values::value::index_of<Values::INTEGER>: s += "# i!\n"; break;
      case Values::value::index_of<Values::REAL>: s += "# r!\n"; break;
      case Values::value::index_of<Values::STRING>:
        s += "# s! 1 " + Numbers::intString(static_cast<std::int64_t>(v.as<Values::STRING>().string.size())) + "\n";
        break;
      case Values::value::index_of<Values::ARRAY>:
        s += unparseArrayDescription(v.as<Values::ARRAY>().valueLst) + "\n";
        break;
      case Values::value::index_of<Values::TUPLE>:
        s += unparseArrayDescription(v.as<Values::TUPLE>().valueLst) + "\n";
        break;
      default:
        throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{"DAEDump.unparseDescription",
                                                                        "Unexpected value: " + Dump::valString(1, v)});
    }
  }
  return s;
}

std::string f(const Values::value& v) {
  std::string s = unparseDescription({v});  // first: its failure is the one reported
  return s + unparseValueNumbers({v}) + "\n";
}

std::string unparseValues(const List<Values::value>& vals) {
  std::string s;
  for (const Values::value& v : vals) s += f(v);
  return s;
}

std::string printSubModStr(const subMod& m) { return m.ident_ + "(" + printModStr(m.mod_) + ")"; }

std::string printRedeclareContent(const std::pair<SCode::element, mod_>& r) {
  return "redeclare " + SCodeDump::shortElementStr(r.first) + " " + printModStr(r.second);
}

std::string printModStr(const mod_& m) {
  auto prefixes = [](SCode::final fin, SCode::each each) {
    return std::string("(") + (fin == SCode::final::FINAL ? "final " : "") + " " +
           (each == SCode::each::EACH ? "each " : "");
  };
  if (const auto* md = m.get<MOD>()) {
    std::string s = prefixes(md->finalPrefix, md->eachPrefix);
    bool first = true;
    for (const subMod& sm : md->subModLst) {
      if (!first) s += ", ";
      first = false;
      s += printSubModStr(sm);
    }
    if (md->binding) {
      if (const auto* t = md->binding->get<TYPED>(); t && t->modifierAsValue)
        s += ", " + Dump::valString(1, *t->modifierAsValue);
    }
    return s + ")";
  }
  if (const auto* rd = m.get<REDECL>()) {
    std::string s = prefixes(rd->finalPrefix, rd->eachPrefix);
    bool first = true;
    for (const auto& r : rd->element) {
      if (!first) s += ", ";
      first = false;
      s += printRedeclareContent(r);
    }
    return s + ")";
  }
  return "()";
}

}  // namespace DAEDump
