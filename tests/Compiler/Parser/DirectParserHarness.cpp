#include "DirectParserHarness.h"

#include <cstdio>
#include <exception>
#include <typeinfo>
#include <vector>

#include "Back/ErrorExt.h"
#include "Back/ErrorTypes.h"
#include "Front/Absyn.h"
#include "Parser/ModelicaParserGen.h"
#include "Parser/Parser.h"
#include "Parser/ParserError.h"
#include "Parser/UglyInfo.h"
#include "Script/GlobalScript.h"
#include "Util/Failure.h"
#include "Util/Numbers.h"
#include "Util/ValueTraits.h"

namespace dptest {

namespace {

using namespace ValueTraits;

// Prints a value with every field, source positions included. The Absyn
// printers show a position as "<info>" and the Absyn equalities ignore
// positions, so they cannot serve here.
class Printer {
public:
  // Time stamps equal to `parsed` print as "P", other non-zero ones as "T":
  // each parse takes its own time, so only their origin can be compared.
  explicit Printer(double parsed) : parsed_(parsed) {}

  template <class T>
  void put(const T& v) {
    if constexpr (std::is_same_v<T, Absyn::info>) {
      out += "info{";
      put(v.fileInfo);
      out.append(" ").append(std::to_string(v.lineNumberStart)).append(":");
      out.append(std::to_string(v.columnNumberStart)).append("-").append(std::to_string(v.lineNumberEnd));
      out.append(":").append(std::to_string(v.columnNumberEnd)).append(" ").append(time(v.lastEditTime));
      out.append(",").append(time(v.lastParsedTime)).append("}");
    } else if constexpr (std::is_same_v<T, Absyn::sharedName>) {
      quote(v.str());
    } else if constexpr (std::is_same_v<T, std::string>) {
      quote(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      out += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
      out += '#';
      out += std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
      out += std::to_string(v);
    } else if constexpr (std::is_floating_point_v<T>) {
      out += Numbers::realString(static_cast<double>(v));
    } else if constexpr (UnionType<T>) {
      if (v.isNull()) {
        out += "<empty>";
        return;
      }
      v.visit([&](const auto& c) { record(c); });
    } else if constexpr (RecordType<T>) {
      record(v);
    } else if constexpr (IsList<T>::value || IsVector<T>::value) {
      out += "[";
      bool first = true;
      for (const auto& x : v) {
        if (!first) out += ", ";
        first = false;
        put(x);
      }
      out += "]";
    } else if constexpr (IsOptional<T>::value) {
      if (v) {
        out += "SOME(";
        put(*v);
        out += ")";
      } else {
        out += "NONE";
      }
    } else if constexpr (IsPair<T>::value) {
      out += "(";
      put(v.first);
      out += ", ";
      put(v.second);
      out += ")";
    } else if constexpr (IsTuple<T>::value) {
      out += "(";
      std::apply(
          [&](const auto&... x) {
            int k = 0;
            ((out += k++ ? ", " : "", put(x)), ...);
          },
          v);
      out += ")";
    } else {
      static_assert(sizeof(T) == 0, "no printing rule for this type");
    }
  }

  std::string out;

private:
  template <class C>
  void record(const C& c) {
    static const std::vector<std::string_view> labels = splitFieldList(C::fieldList, true);
    out += C::ctorName;
    out += "(";
    std::size_t k = 0;
    std::apply(
        [&](const auto&... field) {
          ((out += k ? ", " : "", out += k < labels.size() ? std::string(labels[k]) + "=" : "", ++k, put(field)), ...);
        },
        c.fields());
    out += ")";
  }

  std::string time(double t) const {
    if (t == 0.0) return "0";
    return t == parsed_ ? "P" : "T";
  }

  void quote(const std::string& s) {
    out += '"';
    for (unsigned char ch : s) {
      if (ch == '"' || ch == '\\') {
        out += '\\';
        out += static_cast<char>(ch);
      } else if (ch == '\n') {
        out += "\\n";
      } else if (ch < 0x20 || ch >= 0x7f) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", ch);
        out += buf;
      } else {
        out += static_cast<char>(ch);
      }
    }
    out += '"';
  }

  double parsed_;
};

template <class T>
std::string show(const T& v) {
  Printer p(UglyInfo::parsedTime());
  p.put(v);
  return std::move(p.out);
}

std::string region(const Loc::region& r) {
  return std::to_string(r.first.line) + ":" + std::to_string(r.first.column) + "-" + std::to_string(r.second.line) +
         ":" + std::to_string(r.second.column);
}

std::string errorRecord(const ParserError::error& e) {
  Printer p(0.0);
  p.put(e.file);
  p.out += " " + region(e.region) + " ";
  p.put(e.message);
  return std::move(p.out);
}

std::string queuedMessages() {
  std::string r = "\nqueued:";
  for (const ErrorTypes::totalMessage& m : ErrorExt::getMessages()) {
    Printer p(0.0);  // a message's parse time is the time it was made
    p.put(m);
    r += "\n  " + p.out;
  }
  ErrorExt::clearMessages();
  return r;
}

std::string result(Entry e, const std::string& text) {
  const std::optional<std::string> noFile;
  switch (e) {
    case Entry::Program: return show(Parser::parse_program(Parser::parseInput{noFile, text}));
    case Entry::ProgramInFile: return show(Parser::parsestring(text, Absyn::fileInfo{"lib/Pkg/M.mo", {}, false}));
    case Entry::Builtin: return show(Parser::parsebuiltin(Parser::parseInput{noFile, text}));
    case Entry::Exp: return show(Parser::parse_exp({noFile, text}));
    case Entry::Stmt: return show(Parser::parse_stmt({noFile, text}));
    case Entry::Element: return show(Parser::parse_element_string(text));
    case Entry::Equation: return show(Parser::parse_equation_string(text));
    case Entry::Modification: return show(Parser::parse_modification_string(text));
    case Entry::Path: return show(Parser::parse_path_string(text));
    case Entry::Script: return show(Parser::parseexp({noFile, text}));
    case Entry::ScriptFile: return show(Parser::parse_mos_file_stmts({std::string("run.mos"), text}));
  }
  return "?";
}

std::string around(const std::string& s, std::size_t at) {
  std::size_t from = at > 300 ? at - 300 : 0;
  return (from ? "..." : "") + s.substr(from, 600) + (from + 600 < s.size() ? "..." : "");
}

}  // namespace

const char* entryName(Entry e) {
  switch (e) {
    case Entry::Program: return "parse_program";
    case Entry::ProgramInFile: return "parsestring with a file";
    case Entry::Builtin: return "parsebuiltin";
    case Entry::Exp: return "parse_exp";
    case Entry::Stmt: return "parse_stmt";
    case Entry::Element: return "parse_element_string";
    case Entry::Equation: return "parse_equation_string";
    case Entry::Modification: return "parse_modification_string";
    case Entry::Path: return "parse_path_string";
    case Entry::Script: return "parseexp";
    case Entry::ScriptFile: return "parse_mos_file_stmts";
  }
  return "?";
}

std::string outcome(Entry e, const std::string& text) {
  ErrorExt::clearMessages();
  std::string r;
  try {
    r = "ok " + result(e, text);
  } catch (const ParserError::Point& p) {
    Printer q(0.0);
    q.put(p.previous);
    q.out += " ";
    q.put(p.token);
    r = "throws Point " + errorRecord(p.e) + " previous/token " + q.out + " what " + p.what();
  } catch (const ParserError::Error& x) {
    r = "throws Error " + errorRecord(x.e) + " what " + x.what();
  } catch (const KernelFailure& x) {
    r = std::string("throws ") + typeid(x).name() + " " + x.what();
  } catch (const std::exception& x) {
    r = std::string("throws std ") + typeid(x).name() + " " + x.what();
  }
  return r + queuedMessages();
}

std::string difference(Entry e, const std::string& text, std::string* generatedOut, std::uint64_t* declined) {
  DirectParserOn on;
  ModelicaParserGen::setDirectParser(false);
  std::string generated = outcome(e, text);
  ModelicaParserGen::setDirectParser(true);
  const std::uint64_t before = ModelicaParserGen::directCounts().declined;
  std::string direct = outcome(e, text);
  if (declined) *declined = ModelicaParserGen::directCounts().declined - before;
  if (generatedOut) *generatedOut = generated;
  if (generated == direct) return std::string();
  std::size_t at = 0;
  while (at < generated.size() && at < direct.size() && generated[at] == direct[at]) ++at;
  return std::string(entryName(e)) + " differs at byte " + std::to_string(at) +
         " of the outcome\n  generated: " + around(generated, at) + "\n  direct:    " + around(direct, at) + "\n";
}

DirectParserOn::~DirectParserOn() { ModelicaParserGen::setDirectParser(true); }

}  // namespace dptest
