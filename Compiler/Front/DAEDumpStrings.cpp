// DAEDump: component references and constant values as plain strings.

#include <charconv>

#include "Front/DAEDump.h"
#include "Util/Failure.h"
#include "Util/OBuiltin.h"

namespace DAEDump {

using namespace DAE;

namespace expressionDump {
std::string printSubscriptStr(const subscript& s) {
  switch (s.index()) {
    case subscript::index_of<WHOLEDIM>: return ":";
    case subscript::index_of<SLICE>: return printExpStr(s.as<SLICE>().exp_);
    case subscript::index_of<INDEX>: return printExpStr(s.as<INDEX>().exp_);
    default: return "1:" + printExpStr(s.as<WHOLE_NONEXP>().exp_);
  }
}
}  // namespace expressionDump

void subscriptPrinter(std::string& buf, const subscripts& subs) {
  bool first = true;
  for (const subscript& s : subs) {
    if (!first) buf += ',';
    first = false;
    // The direct path appends without building a template text.
    if (const auto* i = s.get<INDEX>()) {
      std::size_t mark = buf.size();
      if (directExp(buf, i->exp_)) continue;
      buf.resize(mark);
    }
    buf += expressionDump::printSubscriptStr(s);
  }
}

void printComponentRef2StrBuf(std::string& buf, const std::string& ident, const subscripts& subs) {
  buf += ident;
  if (subs.empty()) return;
  buf += '[';
  subscriptPrinter(buf, subs);
  buf += ']';
}

std::string printComponentRef2Str(const std::string& ident, const subscripts& subs) {
  std::string buf;
  buf.reserve(ident.size() + 5);
  printComponentRef2StrBuf(buf, ident, subs);
  return buf;
}

void printComponentRefStrBuf(std::string& buf, const componentRef& cr0) {
  const componentRef* cr = &cr0;
  for (;;) {
    switch (cr->index()) {
      case componentRef::index_of<WILD>: buf += '_'; return;
      case componentRef::index_of<CREF_IDENT>: {
        const auto& c = cr->as<CREF_IDENT>();
        printComponentRef2StrBuf(buf, c.ident_, c.subscriptLst);
        return;
      }
      case componentRef::index_of<CREF_ITER>: {
        const auto& c = cr->as<CREF_ITER>();
        printComponentRef2StrBuf(buf, c.ident_, c.subscriptLst);
        char num[24];
        auto r = std::to_chars(num, num + sizeof num, c.index);
        buf += "/* iter index ";
        buf.append(num, r.ptr);
        buf += "*/";
        return;
      }
      default: {
        const auto& c = cr->as<CREF_QUAL>();
        printComponentRef2StrBuf(buf, c.ident_, c.subscriptLst);
        buf += '.';
        cr = &c.componentRef;
      }
    }
  }
}

std::string printComponentRefStr(const componentRef& cr) {
  if (cr.is<WILD>()) return "_";
  if (const auto* c = cr.get<CREF_IDENT>()) {
    if (c->subscriptLst.empty()) return c->ident_;
    return printComponentRef2Str(c->ident_, c->subscriptLst);
  }
  std::string buf;
  buf.reserve(80);
  printComponentRefStrBuf(buf, cr);
  return buf;
}

std::string printComponentRefListStr(const List<componentRef>& crs) {
  std::string s = "{";
  bool first = true;
  for (const componentRef& cr : crs) {
    if (!first) s += ", ";
    first = false;
    s += printComponentRefStr(cr);
  }
  return s + "}";
}

namespace {
void valueNumbers(std::string& out, const List<Values::value>& vals) {
  // Nested arrays are walked with an explicit stack of list positions.
  std::vector<List<Values::value>::iterator> stack{vals.begin()};
  std::vector<List<Values::value>::iterator> ends{vals.end()};
  while (!stack.empty()) {
    if (stack.back() == ends.back()) {
      stack.pop_back();
      ends.pop_back();
      continue;
    }
    const Values::value& v = *stack.back();
    ++stack.back();
    switch (v.index()) {
      case Values::value::index_of<Values::INTEGER>: {
        char num[24];
        auto r = std::to_chars(num, num + sizeof num, v.as<Values::INTEGER>().integer);
        out.append(num, r.ptr);
        out += ' ';
        break;
      }
      case Values::value::index_of<Values::REAL>:
        out += OBuiltin::realString(v.as<Values::REAL>().real, false);
        out += ' ';
        break;
      case Values::value::index_of<Values::STRING>:
        out += v.as<Values::STRING>().string;
        out += ' ';
        break;
      case Values::value::index_of<Values::ARRAY>:
        stack.push_back(v.as<Values::ARRAY>().valueLst.begin());
        ends.push_back(v.as<Values::ARRAY>().valueLst.end());
        break;
      case Values::value::index_of<Values::TUPLE>:
        stack.push_back(v.as<Values::TUPLE>().valueLst.begin());
        ends.push_back(v.as<Values::TUPLE>().valueLst.end());
        break;
      default: throw KernelFailure("DAEDump.unparseValueNumbers: invalid input");
    }
  }
}
}  // namespace

std::string unparseValueNumbers(const List<Values::value>& vals) {
  std::string out;
  valueNumbers(out, vals);
  return out;
}

}  // namespace DAEDump
