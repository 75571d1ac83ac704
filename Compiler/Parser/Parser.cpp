#include "Parser/Parser.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Back/ErrorExt.h"
#include "Back/MSystem.h"
#include "Back/SettingsZo.h"
#include "Front/Dump.h"
#include "Script/GlobalScript.h"
#include "Parser/LexTokenVersions.h"
#include "Parser/ModelicaLexerStand.h"
#include "Parser/ModelicaParserGen.h"
#include "Parser/ParserError.h"
#include "Parser/UglyInfo.h"
#include "Util/Failure.h"
#include "shared/Sandbox.h"

namespace Parser {

using LexTokenBase::TokenOps;

namespace {

const TokenOps& standard() { return LexToken_3_3_1::ops(); }
const TokenOps& builtin() { return LexTokenBase::ops(); }

std::unique_ptr<ModelicaLexerStand::lexer_handle> open(const TokenOps& ops, parseInput in) {
  return ModelicaLexerStand::lexer(ops, {std::move(in.file), std::move(in.text)}, ModelicaLexerStand::noEmit);
}

// Runs one parser entry over a fresh token supply of the text.
template <class R>
R parseWith(R (*entry)(bool, ModelicaLexerStand::lexer_handle&), parseInput input, const TokenOps& ops = standard()) {
  auto h = open(ops, std::move(input));
  return entry(false, *h);
}

// The result of f, or absent after its syntax error went to the message queue.
template <class F>
auto reportingSyntaxErrors(F f) -> std::optional<decltype(f())> {
  try {
    return f();
  } catch (const ParserError::Point& p) {
    ParserError::exceptionToError(p);
  } catch (const ParserError::Error& e) {
    ParserError::exceptionToError(e);
  }
  return std::nullopt;
}

// Classes nested deeper than this are not printed back for a second parse:
// the printer indents each level, so the printed text of n nested classes
// grows with n squared. Real libraries nest a few levels deep.
constexpr int maxReparseNesting = 256;

// Whether some class of the program lies more than `limit` levels deep.
bool nestedDeeperThan(const Absyn::program& program, int limit) {
  std::vector<std::pair<const Absyn::class_*, int>> pending;
  for (const Absyn::class_& c : program.classes) pending.emplace_back(&c, 1);
  while (!pending.empty()) {
    auto [c, depth] = pending.back();
    pending.pop_back();
    if (depth > limit) return true;
    const List<Absyn::classPart>* parts = nullptr;
    if (const auto* p = c->body.get<Absyn::PARTS>())
      parts = &p->classParts;
    else if (const auto* ce = c->body.get<Absyn::CLASS_EXTENDS>())
      parts = &ce->parts;
    if (!parts) continue;
    for (const Absyn::classPart& part : *parts) {
      const List<Absyn::elementItem>* items = nullptr;
      if (const auto* pub = part.get<Absyn::PUBLIC>())
        items = &pub->contents;
      else if (const auto* pro = part.get<Absyn::PROTECTED>())
        items = &pro->contents;
      if (!items) continue;
      for (const Absyn::elementItem& item : *items) {
        const auto* ei = item.get<Absyn::ELEMENTITEM>();
        const auto* el = ei ? ei->element.get<Absyn::ELEMENT>() : nullptr;
        const auto* cd = el ? el->specification.get<Absyn::CLASSDEF>() : nullptr;
        if (cd) pending.emplace_back(&cd->class_, depth + 1);
      }
    }
  }
  return false;
}

std::optional<Absyn::program> programParse(const TokenOps& ops, parseInput input) {
  UglyInfo::setLineEnding(MSystem::lineEndingsInString(input.text));
  return reportingSyntaxErrors([&] {
    if (SettingsZo::getBoolValue("Reparse") && !isShippedLibraryFile(input.file)) {
      // Parse, print back as source, and parse the printed source. The
      // warnings of the first parse stand (at the places the user wrote);
      // the second parse would repeat them at places of the printed text.
      std::optional<std::string> file = input.file;
      // The printed text is about as long as the text read.
      const std::size_t expected = input.text.size() + input.text.size() / 8;
      std::string text;
      {
        Absyn::program first = parseWith(&ModelicaParserGen::parse, std::move(input), ops);
        if (nestedDeeperThan(first, maxReparseNesting)) return first;
        text = Dump::unparseStr(first, expected);
      }  // the first tree is freed before the second parse, which reuses its memory
      parseInput printed{std::move(file), std::move(text)};
      ErrorExt::Checkpoint second("Parser.reparse");
      Absyn::program p = parseWith(&ModelicaParserGen::parse, std::move(printed), ops);
      second.rollBack();
      return p;
    }
    return parseWith(&ModelicaParserGen::parse, std::move(input), ops);
  });
}

// The whole file, opened through its approval (never through a symbolic link
// that leaves an approved location).
std::optional<std::string> readFile(const Sandbox::approved_path& file) {
  const int fd = Sandbox::open_granted(Sandbox::Permissions::readOnly, file, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace

std::optional<std::string> readModelicaFile_approved(const std::string&, const Sandbox::approved_path& file) {
  try {
    return readFile(file);
  } catch (const KernelFailure&) {
    return std::nullopt;
  }
}

std::optional<Absyn::program> parse_approved(const std::string& encoding, const Sandbox::approved_path& file) {
  auto text = readModelicaFile_approved(encoding, file);
  if (!text) return std::nullopt;
  return parse_program({Sandbox::strip_approval(file), std::move(*text)});
}

std::optional<Absyn::program> parseBuiltin_approved(const std::string& encoding, const Sandbox::approved_path& file) {
  auto text = readModelicaFile_approved(encoding, file);
  if (!text) return std::nullopt;
  return parsebuiltin({Sandbox::strip_approval(file), std::move(*text)});
}

std::optional<Absyn::program> parse(const std::string& encoding, const std::string& file) {
  return parse_approved(encoding, Sandbox::approve(Sandbox::Permissions::readOnly, file));
}

std::optional<Absyn::program> parsestring(const std::string& text, const std::optional<Absyn::fileInfo>& info) {
  return parse_program({info ? std::optional<std::string>(info->fileName) : std::nullopt, text});
}

std::optional<Absyn::program> parseBuiltinString(const std::string& text) { return parsebuiltin({std::nullopt, text}); }

std::optional<Absyn::program> parse_program(const parseInput& input) { return programParse(standard(), input); }
std::optional<Absyn::program> parse_program(parseInput&& input) { return programParse(standard(), std::move(input)); }

std::optional<Absyn::program> parsebuiltin(const parseInput& input) { return programParse(builtin(), input); }
std::optional<Absyn::program> parsebuiltin(parseInput&& input) { return programParse(builtin(), std::move(input)); }

GlobalScript::statement makeExpression(const Absyn::algorithmItem& item) {
  if (const auto* a = item.get<Absyn::ALGORITHMITEM>())
    if (const auto* call = a->statement.get<Absyn::ALG_NORETCALL>())
      return GlobalScript::IEXP{Absyn::CALL{call->callee, call->arguments}};
  return GlobalScript::IALGORITHM{item};
}

static GlobalScript::statements batch(const List<Absyn::algorithmItem>& items) {
  List<GlobalScript::statement>::Builder b;
  for (const Absyn::algorithmItem& i : items) b.push_back(makeExpression(i));
  return GlobalScript::statements{b.finish(), false};
}

std::optional<GlobalScript::statements> parseexp(const parseInput& input) {
  try {
    return GlobalScript::statements{List<GlobalScript::statement>{GlobalScript::IEXP{parse_exp(input)}}, false};
  } catch (const std::exception&) {}
  try {
    return batch(parse_stmt(input));
  } catch (const std::exception&) {}
  return std::nullopt;
}

std::optional<GlobalScript::statements> parsestringexp(const std::string& text,
                                                       const std::optional<std::string>& file) {
  return parseexp({file, text});
}

std::optional<GlobalScript::statements> parse_mos_file_stmts(const parseInput& input) {
  return reportingSyntaxErrors([&] { return batch(parse_stmt(input)); });
}

std::optional<GlobalScript::statements> parse_mos_file(const std::string& file) {
  auto text = readModelicaFile_approved("", Sandbox::approve(Sandbox::Permissions::readOnly, file));
  if (!text) return std::nullopt;
  return parse_mos_file_stmts({file, std::move(*text)});
}

Absyn::exp parse_exp(const parseInput& input) { return parseWith(&ModelicaParserGen::parse_exp, input); }

List<Absyn::algorithmItem> parse_stmt(const parseInput& input) {
  return parseWith(&ModelicaParserGen::parse_stmt, input);
}

Absyn::exp parse_exp_string(const std::string& text) { return parse_exp({std::nullopt, text}); }

Absyn::element parse_element_string(const std::string& text) {
  return parseWith(&ModelicaParserGen::parse_element, {std::nullopt, text});
}

Absyn::equationItem parse_equation_string(const std::string& text) {
  return parseWith(&ModelicaParserGen::parse_equation, {std::nullopt, text});
}

Absyn::modification parse_modification_string(const std::string& text) {
  return parseWith(&ModelicaParserGen::parse_modification, {std::nullopt, text});
}

Absyn::path parse_path_string(const std::string& text) {
  return parseWith(&ModelicaParserGen::parse_path, {std::nullopt, text});
}

bool isShippedLibraryFile(const std::optional<std::string>& file) {
  if (!file) return false;
  std::string prefix;
  try {
    prefix = Sandbox::strip_approval(Sandbox::append_approved(Sandbox::getQorRootPath(), "L"));
  } catch (const KernelFailure&) {
    return false;
  }
  return file->compare(0, prefix.size(), prefix) == 0;
}

List<List<std::string>> tokenizeIdentifiers(const std::string&, const std::string& text) {
  ModelicaLexer::Stream s(standard(), {std::nullopt, text});
  List<List<std::string>>::Builder lines;
  List<std::string>::Builder line;
  for (;;) {
    ModelicaLexer::lex_unit u = s.read_unit();
    if (const auto* m = std::get_if<ModelicaLexer::markup_item>(&u)) {
      if (m->kind == ModelicaLexer::markup_kind::Newline) {
        lines.push_back(line.finish());
        line = List<std::string>::Builder();
      }
      continue;
    }
    const LexTokenBase::token& t = std::get<LexTokenBase::token>(u);
    if (t.kind == LexTokenBase::Kind::Ident) {
      line.push_back(t.text);
    } else if (t.kind == LexTokenBase::Kind::EOF_) {
      lines.push_back(line.finish());
      return lines.finish();
    } else {
      throw KernelFailure("Parser.tokenizeIdentifiers: not an identifier: " +
                          standard().to_string(false, false, t).second);
    }
  }
}

std::optional<List<List<std::string>>> tokenizeIdentifiersOfFile(const std::string& file) {
  auto text = readModelicaFile_approved("", Sandbox::approve(Sandbox::Permissions::readOnly, file));
  if (!text) return std::nullopt;
  return tokenizeIdentifiers(file, *text);
}

}  // namespace Parser
