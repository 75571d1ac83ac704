#include "Util/ArgLex.h"

#include <cstdio>

#include "Util/Failure.h"
#include "Util/Numbers.h"

namespace ArgLex {

namespace {

enum class valueKind { none, text, optText, integer, boolean };

struct form {
  std::string_view prefix;  // the recognised argument form (without "=" for optional texts)
  tokenKind kind;
  valueKind value;
};

// Forms that end in "=" are prefixes of a value in the same argument.
constexpr form forms[] = {
    {"+sandbox", tokenKind::SANDBOX, valueKind::none},
    {"+pedantic", tokenKind::PEDANTIC, valueKind::none},
    {"+blt", tokenKind::BLT, valueKind::none},
    {"+g", tokenKind::DEBUG_MODEL, valueKind::none},
    {"+developermode", tokenKind::DEVELOPER_MODE, valueKind::none},
    {"+no-tearing", tokenKind::NO_TEARING, valueKind::none},
    {"+setbaseline", tokenKind::SET_BASELINE, valueKind::none},
    {"+skipchecks", tokenKind::SKIP_CHECKS, valueKind::none},
    {"+execstat-json", tokenKind::EXECSTAT_JSON, valueKind::none},
    {"+qor-testsuite", tokenKind::QOR_TESTSUITE, valueKind::none},
    {"+no-stderr", tokenKind::NO_STDERR, valueKind::none},
    {"--version", tokenKind::VERSION, valueKind::none},
    {"+version", tokenKind::VERSION, valueKind::none},
    {"+i", tokenKind::INTERACTIVE, valueKind::optText},
    {"+front-run=", tokenKind::FRONT_RUN, valueKind::text},
    {"+back-run=", tokenKind::BACK_RUN, valueKind::text},
    {"+build-run=", tokenKind::BUILD_RUN, valueKind::text},
    {"+detached-mode=", tokenKind::DETACHED_MODE, valueKind::text},
    {"+c=", tokenKind::SESSION_FILE, valueKind::text},
    {"+seed=", tokenKind::SEED, valueKind::text},
    {"+d=", tokenKind::DEBUG_FLAGS, valueKind::text},
    {"+untorn=", tokenKind::UNTORN, valueKind::text},
    {"+testname=", tokenKind::TEST_NAME, valueKind::text},
    {"+reference-dir=", tokenKind::REFERENCE_DIR, valueKind::text},
    {"+vars=", tokenKind::VARS, valueKind::text},
    {"+sim-timeout=", tokenKind::SIM_TIMEOUT, valueKind::integer},
    {"+sim-verbosity=", tokenKind::SIM_VERBOSITY, valueKind::integer},
    {"+truncate-sim-log=", tokenKind::TRUNCATE_SIM_LOG, valueKind::integer},
    {"+eq-sys-branching=", tokenKind::EQ_SYS_BRANCHING, valueKind::integer},
    {"+chunksize=", tokenKind::CHUNK_SIZE, valueKind::integer},
    {"+execstat=", tokenKind::EXECSTAT, valueKind::integer},
    {"+front-export", tokenKind::FRONT_EXPORT, valueKind::optText},
    {"+back-export", tokenKind::BACK_EXPORT, valueKind::optText},
    {"+build-export", tokenKind::BUILD_EXPORT, valueKind::optText},
    {"+lfrontend=", tokenKind::LFRONTEND, valueKind::text},
    {"+reparse=", tokenKind::REPARSE, valueKind::boolean},
};

constexpr std::string_view kindNames[] = {"SANDBOX",
                                          "PEDANTIC",
                                          "BLT",
                                          "DEBUG_MODEL",
                                          "DEVELOPER_MODE",
                                          "NO_TEARING",
                                          "SET_BASELINE",
                                          "SKIP_CHECKS",
                                          "EXECSTAT_JSON",
                                          "QOR_TESTSUITE",
                                          "NO_STDERR",
                                          "VERSION",
                                          "INTERACTIVE",
                                          "FRONT_RUN",
                                          "BACK_RUN",
                                          "BUILD_RUN",
                                          "DETACHED_MODE",
                                          "SESSION_FILE",
                                          "SEED",
                                          "DEBUG_FLAGS",
                                          "UNTORN",
                                          "TEST_NAME",
                                          "REFERENCE_DIR",
                                          "VARS",
                                          "SIM_TIMEOUT",
                                          "SIM_VERBOSITY",
                                          "TRUNCATE_SIM_LOG",
                                          "EQ_SYS_BRANCHING",
                                          "CHUNK_SIZE",
                                          "EXECSTAT",
                                          "FRONT_EXPORT",
                                          "BACK_EXPORT",
                                          "BUILD_EXPORT",
                                          "LFRONTEND",
                                          "REPARSE",
                                          "PLAIN"};

[[noreturn]] void located(const char* function, int line) {
  throw KernelFailure(std::string("File: Compiler/Util/ArgLex, Function: ") + function +
                      ", Line: " + std::to_string(line) + ", Msg: Invalid character in command line arguments");
}

[[noreturn]] void emptyToken() { throw KernelFailure("lexing: empty token"); }

// Collects the rest of the argument from pos, testing UTF-8 lead bytes.
std::string scanIdent(std::string_view arg, std::size_t pos) {
  std::string buf;
  buf.reserve(128);
  while (pos < arg.size()) {
    auto b = static_cast<unsigned char>(arg[pos]);
    if (b < 0x80) {
      buf += arg[pos++];
      continue;
    }
    int n = getUTF8Size(b);
    if (n < 0) located("scanIdent", 162);
    if (pos + static_cast<std::size_t>(n) > arg.size()) emptyToken();
    buf.append(arg.substr(pos, static_cast<std::size_t>(n)));
    pos += static_cast<std::size_t>(n);
  }
  return buf;
}

void expectEOF(std::string_view arg, std::size_t pos, const token& t) {
  if (pos < arg.size())
    throw KernelFailure("Expected command line argument to be complete after token: " + untokenize(t));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

token scanInteger(std::string_view arg, std::size_t pos, const form& f) {
  if (pos >= arg.size()) emptyToken();
  std::size_t start = pos;
  if (arg[pos] == '+' || arg[pos] == '-') ++pos;
  if (pos >= arg.size() || !isDigit(arg[pos]))
    throw KernelFailure("Malformed integer for command line argument: " + std::string(f.prefix));
  while (pos < arg.size() && isDigit(arg[pos])) ++pos;
  std::string_view digits = arg.substr(start, pos - start);
  if (digits.front() == '+') digits.remove_prefix(1);
  auto v = Numbers::parseInt(digits);
  if (!v || *v > Numbers::intMax || *v < Numbers::intMin) throw KernelFailure("int_of_string");
  token t = token::withInt(f.kind, *v);
  expectEOF(arg, pos, t);
  return t;
}

token scanBool(std::string_view arg, std::size_t pos, const form& f) {
  if (pos >= arg.size()) emptyToken();
  std::string_view rest = arg.substr(pos);
  bool value;
  std::size_t len;
  if (rest.substr(0, 4) == "true") {
    value = true;
    len = 4;
  } else if (rest.substr(0, 5) == "false") {
    value = false;
    len = 5;
  } else {
    throw KernelFailure("Expecting 'true' or 'false' for command line argument: " + std::string(f.prefix));
  }
  token t{f.kind, std::nullopt, 0, value};
  expectEOF(arg, pos + len, t);
  return t;
}

}  // namespace

int getUTF8Size(int byte) {
  if ((byte & 0xE0) == 0xC0) return 2;
  if ((byte & 0xF0) == 0xE0) return 3;
  if ((byte & 0xF8) == 0xF0) return 4;
  return -1;
}

std::string_view kindName(tokenKind k) { return kindNames[static_cast<std::size_t>(k)]; }

token parse(std::string_view arg) {
  if (arg.empty()) emptyToken();
  if (arg == "--") throw KernelFailure("Illegal attempt to tokenize special end-of-flags command line argument: --");
  const form* best = nullptr;
  for (const form& f : forms)
    if (arg.substr(0, f.prefix.size()) == f.prefix && (!best || f.prefix.size() > best->prefix.size())) best = &f;
  if (!best) {
    // No form: PLAIN, after the UTF-8 test of the first byte and the rest.
    auto b = static_cast<unsigned char>(arg[0]);
    std::size_t first = 1;
    if (b >= 0x80) {
      int n = getUTF8Size(b);
      if (n < 0) located("parseArg", 423);
      if (static_cast<std::size_t>(n) > arg.size()) emptyToken();
      first = static_cast<std::size_t>(n);
    }
    return token::plain(std::string(arg.substr(0, first)) + scanIdent(arg, first));
  }
  std::size_t pos = best->prefix.size();
  switch (best->value) {
    case valueKind::none: {
      if (best->prefix == "+version") {
        std::fputs("Warning: The command line flag +version has been deprecated and replaced by --version.\n", stderr);
        std::fflush(stderr);
      }
      token t = token::fixed(best->kind);
      expectEOF(arg, pos, t);
      return t;
    }
    case valueKind::text: return token::withText(best->kind, scanIdent(arg, pos));
    case valueKind::optText: {
      if (pos == arg.size()) return token::fixed(best->kind);
      if (arg[pos] == '=') return token::withText(best->kind, scanIdent(arg, pos + 1));
      throw KernelFailure("Expected command line argument to be complete after token: " + std::string(best->prefix));
    }
    case valueKind::integer: return scanInteger(arg, pos, *best);
    case valueKind::boolean: return scanBool(arg, pos, *best);
  }
  return token::plain(std::string(arg));
}

token parseIdent(std::string_view arg) { return token::plain(scanIdent(arg, 0)); }

std::pair<std::string, List<token>> parseArgs(const std::vector<std::string>& argv) {
  if (argv.empty()) throw KernelFailure("The argv is empty, not even including the program name.");
  List<token>::Builder b;
  bool flags = true;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    if (flags && argv[i] == "--") {
      flags = false;
      continue;
    }
    b.push_back(flags ? parse(argv[i]) : parseIdent(argv[i]));
  }
  return {argv[0], b.finish()};
}

std::string untokenize(const token& t) {
  if (t.kind == tokenKind::PLAIN) return t.text.value_or("");
  if (t.kind == tokenKind::VERSION) return "--version";
  for (const form& f : forms) {
    if (f.kind != t.kind) continue;
    std::string s(f.prefix);
    switch (f.value) {
      case valueKind::none: return s;
      case valueKind::text: return s + t.text.value_or("");
      case valueKind::optText: return t.text ? s + "=" + *t.text : s;
      case valueKind::integer: return s + Numbers::intString(t.integer);
      case valueKind::boolean: return s + (t.boolean ? "true" : "false");
    }
  }
  return "";
}

}  // namespace ArgLex
