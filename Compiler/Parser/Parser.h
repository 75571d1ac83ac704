#pragma once
// The parser entry module: Modelica files, program texts, script files,
// command texts and single constructs into abstract syntax.
//
// Program and script entries report syntax errors to the error queue (message
// 15083) and return nothing; fragment entries let ParserError::Point and
// ParserError::Error reach the caller.

#include <optional>
#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Util/List.h"

namespace Sandbox {
class approved_path;
}
namespace GlobalScript {
struct statement;
struct statements;
}  // namespace GlobalScript

namespace Parser {

// A text to parse: its file name (absent for commands and strings) and its bytes.
struct parseInput {
  std::optional<std::string> file;
  std::string text;
};

// Files (the path is approved for reading by the sandbox; a file that cannot
// be read gives nothing and queues nothing). The encoding is not applied.
std::optional<Absyn::program> parse(const std::string& encoding, const std::string& file);
std::optional<Absyn::program> parse_approved(const std::string& encoding, const Sandbox::approved_path& file);
std::optional<Absyn::program> parseBuiltin_approved(const std::string& encoding, const Sandbox::approved_path& file);
std::optional<std::string> readModelicaFile_approved(const std::string& encoding, const Sandbox::approved_path& file);

// Program texts; parsestring takes the file name of the given file data.
std::optional<Absyn::program> parsestring(const std::string& text,
                                          const std::optional<Absyn::fileInfo>& info = std::nullopt);
std::optional<Absyn::program> parseBuiltinString(const std::string& text);
std::optional<Absyn::program> parse_program(const parseInput& input);
std::optional<Absyn::program> parsebuiltin(const parseInput& input);
// The same, handing the text over to the lexer instead of copying it.
std::optional<Absyn::program> parse_program(parseInput&& input);
std::optional<Absyn::program> parsebuiltin(parseInput&& input);

// Command texts: one expression, or else a statement list of the command
// language; no syntax error is queued, and nothing when neither parses.
std::optional<GlobalScript::statements> parseexp(const parseInput& input);
std::optional<GlobalScript::statements> parsestringexp(const std::string& text,
                                                       const std::optional<std::string>& file = std::nullopt);
// Script files: errors are reported, nothing is returned for them.
std::optional<GlobalScript::statements> parse_mos_file(const std::string& file);
std::optional<GlobalScript::statements> parse_mos_file_stmts(const parseInput& input);
// A call written as a statement becomes an expression statement.
GlobalScript::statement makeExpression(const Absyn::algorithmItem& item);

// Fragments: errors reach the caller.
Absyn::exp parse_exp(const parseInput& input);
List<Absyn::algorithmItem> parse_stmt(const parseInput& input);
Absyn::exp parse_exp_string(const std::string& text);
Absyn::element parse_element_string(const std::string& text);
Absyn::equationItem parse_equation_string(const std::string& text);
Absyn::modification parse_modification_string(const std::string& text);
Absyn::path parse_path_string(const std::string& text);

// Whether the file lies under the installation root's "L" entries.
bool isShippedLibraryFile(const std::optional<std::string>& file);

// Package order listing: one list of identifiers per line; fails on any
// other token. Nothing when the file cannot be read.
std::optional<List<List<std::string>>> tokenizeIdentifiersOfFile(const std::string& file);
List<List<std::string>> tokenizeIdentifiers(const std::string& file, const std::string& text);

}  // namespace Parser
