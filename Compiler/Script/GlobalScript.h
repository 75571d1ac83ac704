#pragma once
// GlobalScript: the values the command interpreter works with: statements,
// the session's symbol table, the state a translation starts from, and the
// component entries the renaming helpers collect.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "Front/Absyn.h"
#include "Front/FCore.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace GlobalScript {

struct IALGORITHM;
struct IEXP;
struct statement : Union<statement, IALGORITHM, IEXP> {
  using Union::Union;
};
struct IALGORITHM {
  Absyn::algorithmItem algItem;
  QOR_FIELDS(IALGORITHM, algItem)
};
struct IEXP {
  Absyn::exp exp;
  QOR_FIELDS(IEXP, exp)
};

struct statements {
  List<statement> statementList;
  bool suppressResult = false;
  QOR_FIELDS(statements, statementList, suppressResult)
};

// Values the interpreter keeps in the symbol table. Their contents belong to
// the interpreter and the translation; here they are only carried.
struct SimplifiedProgram;
struct InstantiatedClass;
struct Variable;
struct CompiledFunction;
struct LoadedFile;

struct symbolTable {
  Absyn::program program;
  std::optional<std::shared_ptr<const SimplifiedProgram>> simplifiedProgram;
  List<std::shared_ptr<const InstantiatedClass>> instClsLst;
  // Newest first; a variable's name is its first component.
  List<std::shared_ptr<const Variable>> variables;
  List<std::shared_ptr<const CompiledFunction>> compiledFunctions;
  List<std::shared_ptr<const LoadedFile>> loadedFiles;
};

// The table of a fresh session: the empty program, nothing else.
const symbolTable& initialSymbolTable();

struct TranslationData;

struct interpreterState {
  FCore::cache cache;
  FCore::graph graph;
  GlobalScript::symbolTable symbolTable;
  std::shared_ptr<const TranslationData> translation;  // empty in every state built here
};

// A new state with a fresh cache, the empty graph and the given table.
interpreterState initialStateWithGivenSymbolTable(const symbolTable& st);

struct COMPONENTITEM;
struct EXTENDSITEM;
struct component : Union<component, COMPONENTITEM, EXTENDSITEM> {
  using Union::Union;
};
struct COMPONENTITEM {
  Absyn::path className;              // the class that declares the component
  Absyn::path typeName;               // the component's type
  Absyn::componentRef componentName;  // the component (a CREF_IDENT without subscripts)
  QOR_FIELDS(COMPONENTITEM, className, typeName, componentName)
};
struct EXTENDSITEM {
  Absyn::path className;      // the class holding the extends clause
  Absyn::path baseClassName;  // the class it extends
  QOR_FIELDS(EXTENDSITEM, className, baseClassName)
};

struct components {
  List<component> componentLst;
  std::int64_t count = 0;
  QOR_FIELDS(components, componentLst, count)
};
// Puts the entry at the front and counts it.
components addComponent(const components& cs, const component& c);

std::optional<std::tuple<Absyn::path, Absyn::path, Absyn::componentRef>> match_COMPONENTITEM(const component& c);
std::optional<std::pair<Absyn::path, Absyn::path>> match_EXTENDSITEM(const component& c);
std::optional<Absyn::exp> match_IEXP(const statement& s);
std::pair<List<component>, std::int64_t> match_COMPONENTS(const components& cs);

}  // namespace GlobalScript
