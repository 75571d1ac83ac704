#include "Interactive/InteractiveZoEval.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>
#include <variant>
#include <vector>

#include "Back/ErrorExt.h"
#include "Back/ExceptionToError.h"
#include "Back/ErrorUtil.h"
#include "Back/SettingsZo.h"
#include "Front/Dump.h"
#include "Interactive/KernelSnapshot.h"
#include "shared/Sandbox.h"
#include "Back/ErrorZo.h"
#include "Kernel/ServiceBindings.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"

namespace InteractiveZoEval {

SymbolTable emptySymbolTable() { return GlobalScript::initialSymbolTable(); }

namespace {

struct Value;
using Array = std::vector<Value>;
struct Value {
  std::variant<int64_t, double, bool, std::string, Array> v;
};

[[noreturn]] void unsupported(const std::string& what) {
  throw Error::ErrorMessage(ErrorZo::MSG_15028, List<std::string>{"Cannot evaluate " + what});
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// Appends the value's text to `out`: nested arrays are written in place, so
// printing is linear in the size of the text however deep the nesting.
void printTo(const Value& x, std::string& out) {
  struct P {
    std::string& out;
    void operator()(int64_t i) const { out += Numbers::intString(i); }
    void operator()(double r) const {
      std::string t = Numbers::realString(r);  // a real keeps its point: 3.0, not 3
      if (t.find_first_of(".eEni") == std::string::npos) t += ".0";
      out += t;
    }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(const std::string& s) const { out += quote(s); }
    void operator()(const Array& a) const {
      out += '{';
      for (size_t i = 0; i < a.size(); ++i) {
        if (i) out += ", ";
        printTo(a[i], out);
      }
      out += '}';
    }
  };
  std::visit(P{out}, x.v);
}

std::string print(const Value& x) {
  std::string out;
  printTo(x, out);
  return out;
}

bool isNumber(const Value& x) { return std::holds_alternative<int64_t>(x.v) || std::holds_alternative<double>(x.v); }
double real(const Value& x) {
  return std::holds_alternative<int64_t>(x.v) ? static_cast<double>(std::get<int64_t>(x.v)) : std::get<double>(x.v);
}

// 63-bit kernel integers: results outside the range fail like the real
// interpreter's overflow check.
int64_t checked(__int128 r) {
  if (r > Numbers::intMax || r < Numbers::intMin) unsupported("an integer expression: the result overflows");
  return static_cast<int64_t>(r);
}

Value arithmetic(Absyn::operator_ op, const Value& a, const Value& b) {
  using O = Absyn::operator_;
  if (op == O::ADD && std::holds_alternative<std::string>(a.v) && std::holds_alternative<std::string>(b.v))
    return {std::get<std::string>(a.v) + std::get<std::string>(b.v)};
  if (!isNumber(a) || !isNumber(b)) unsupported("an arithmetic expression on non-numeric operands");
  const bool ints = std::holds_alternative<int64_t>(a.v) && std::holds_alternative<int64_t>(b.v);
  if (ints) {
    const __int128 x = std::get<int64_t>(a.v), y = std::get<int64_t>(b.v);
    switch (op) {
      case O::ADD:
      case O::ADD_EW: return {checked(x + y)};
      case O::SUB:
      case O::SUB_EW: return {checked(x - y)};
      case O::MUL:
      case O::MUL_EW: return {checked(x * y)};
      default: break;
    }
  }
  const double x = real(a), y = real(b);
  switch (op) {
    case O::ADD:
    case O::ADD_EW: return {x + y};
    case O::SUB:
    case O::SUB_EW: return {x - y};
    case O::MUL:
    case O::MUL_EW: return {x * y};
    case O::DIV:
    case O::DIV_EW:
      if (y == 0.0) throw Error::ErrorMessage(ErrorZo::MSG_15028, List<std::string>{"Division by zero"});
      return {x / y};
    case O::POW:
    case O::POW_EW: return {std::pow(x, y)};
    default: unsupported("an operator");
  }
}

Value eval(const Absyn::exp& e);

// The table of the statement being evaluated (commands that save the session
// read it).
const SymbolTable* currentTable = nullptr;

// Writes the bytes to the approved file, opened through its approval.
void writeSnapshot(const Sandbox::approved_path& path, const std::string& data) {
  const std::string& name = Sandbox::strip_granted(Sandbox::Permissions::writeOnly, path);
  const int fd = Sandbox::open_granted(Sandbox::Permissions::writeOnly, path, O_WRONLY | O_CREAT | O_TRUNC);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) fail("Failed to write the kernel snapshot " + name);
}

Value call(const Absyn::CALL& c) {
  const auto* ident = c.callee.get<Absyn::CREF_IDENT>();
  const auto* args = c.arguments.get<Absyn::FUNCTIONARGS>();
  if (ident && args && ident->name == "getVersion" && args->arguments.first.empty() && args->arguments.second.empty())
    return {ServiceBindings::getVersionNr_ext()};
  if (ident && args && ident->name == "exportDetachedKernelInput" && args->arguments.first.size() == 1 &&
      args->arguments.second.empty() && currentTable) {
    Value file = eval(args->arguments.first.head());
    if (!std::holds_alternative<std::string>(file.v)) unsupported("exportDetachedKernelInput with a non-string file");
    const Sandbox::approved_path path =
        Sandbox::approve(Sandbox::Permissions::writeOnly, std::get<std::string>(file.v));
    writeSnapshot(path, KernelSnapshot::encode(*currentTable, SettingsZo::getSettings()));
    return {true};
  }
  unsupported("the call of " + (ident ? ident->name : std::string("a function")));
}

Value eval(const Absyn::exp& e) {
  using O = Absyn::operator_;
  if (auto* i = e.get<Absyn::INTEGER>()) return {i->value};
  if (auto* r = e.get<Absyn::REAL>()) {
    auto v = Numbers::parseReal(r->value);
    if (!v) unsupported("the real literal " + r->value);
    return {*v};
  }
  if (auto* s = e.get<Absyn::STRING>()) return {s->value};
  if (auto* b = e.get<Absyn::BOOL>()) return {b->value};
  if (auto* bin = e.get<Absyn::BINARY>()) return arithmetic(bin->op, eval(bin->left), eval(bin->right));
  if (auto* un = e.get<Absyn::UNARY>()) {
    Value x = eval(un->operand);
    if (!isNumber(x)) unsupported("a sign on a non-numeric operand");
    if (un->op == O::UMINUS || un->op == O::UMINUS_EW) {
      if (std::holds_alternative<int64_t>(x.v)) return {checked(-static_cast<__int128>(std::get<int64_t>(x.v)))};
      return {-std::get<double>(x.v)};
    }
    return x;
  }
  if (auto* lb = e.get<Absyn::LBINARY>()) {
    Value a = eval(lb->left), b = eval(lb->right);
    if (!std::holds_alternative<bool>(a.v) || !std::holds_alternative<bool>(b.v)) unsupported("a logical expression");
    const bool x = std::get<bool>(a.v), y = std::get<bool>(b.v);
    return {lb->op == O::AND ? (x && y) : (x || y)};
  }
  if (auto* lu = e.get<Absyn::LUNARY>()) {
    Value a = eval(lu->operand);
    if (!std::holds_alternative<bool>(a.v)) unsupported("a logical expression");
    return {!std::get<bool>(a.v)};
  }
  if (auto* rel = e.get<Absyn::RELATION>()) {
    Value a = eval(rel->left), b = eval(rel->right);
    int cmp;
    if (isNumber(a) && isNumber(b)) {
      const double x = real(a), y = real(b);
      cmp = x < y ? -1 : x > y ? 1 : 0;
    } else if (std::holds_alternative<std::string>(a.v) && std::holds_alternative<std::string>(b.v)) {
      cmp = std::get<std::string>(a.v).compare(std::get<std::string>(b.v));
    } else if (std::holds_alternative<bool>(a.v) && std::holds_alternative<bool>(b.v)) {
      cmp = int(std::get<bool>(a.v)) - int(std::get<bool>(b.v));
    } else {
      unsupported("a comparison of different types");
    }
    switch (rel->op) {
      case O::LESS: return {cmp < 0};
      case O::LESSEQ: return {cmp <= 0};
      case O::GREATER: return {cmp > 0};
      case O::GREATEREQ: return {cmp >= 0};
      case O::EQUAL: return {cmp == 0};
      case O::NEQUAL: return {cmp != 0};
      default: unsupported("a relation");
    }
  }
  if (auto* arr = e.get<Absyn::ARRAY>()) {
    Array items;
    for (const Absyn::exp& x : arr->elements) items.push_back(eval(x));
    return {std::move(items)};  // moved, not copied: nesting stays linear
  }
  if (auto* c = e.get<Absyn::CALL>()) return call(*c);
  unsupported("this kind of expression");
}

}  // namespace

std::string evaluateExpression(const Absyn::exp& e) { return print(eval(e)); }

namespace {
std::string statementText(const GlobalScript::statement& s) {
  if (const auto* e = s.get<GlobalScript::IEXP>()) return Dump::printExpStr(e->exp);
  return "<statement>";
}

std::string evaluateStatement(const GlobalScript::statement& s) {
  if (const auto* e = s.get<GlobalScript::IEXP>()) return evaluateExpression(e->exp);
  unsupported("statements other than expressions");
}
}  // namespace

EvalResult evaluateIter(std::string output, const GlobalScript::statements& statements, const SymbolTable& symbolTable,
                        bool verbose) {
  const bool keep = SettingsZo::getEcho() && (verbose || !statements.suppressResult);
  struct Current {
    explicit Current(const SymbolTable& t) : saved(currentTable) { currentTable = &t; }
    ~Current() { currentTable = saved; }
    const SymbolTable* saved;
  } current(symbolTable);
  for (const GlobalScript::statement& s : statements.statementList) {
    // A failure ends the statement, not the evaluation: its messages go to
    // the error queue and its result is "error".
    std::string result;
    try {
      result = evaluateStatement(s);
    } catch (...) {
      if (!SettingsZo::catchExceptions()) throw;
      ExceptionToError::make(std::current_exception());
      result = "error";
    }
    if (keep && !result.empty()) output += result + "\n";
    if (SettingsZo::getStopOnError() && ErrorExt::getNumErrorMessages() > 0) {
      output += "\nScript aborted due to errors in statement:\n    " + statementText(s) + "\n";
      return EvalResult{output, symbolTable, evalOutcome::ScriptAborted};
    }
  }
  return EvalResult{output, symbolTable, evalOutcome::Success};
}

void finishTests(const SymbolTable&) {}

}  // namespace InteractiveZoEval
