#pragma once
// NFSCodeFlattenRedeclare: applies the redeclarations of a modifier to the
// environment of the class it modifies. An element of the class's own scope
// is replaced in place (with the prefixes it had carried over); an element
// the class inherits is pushed into the redeclarations of the extends
// clauses through which it is inherited.

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "Front/NFSCodeEnv.h"

namespace NFSCodeFlattenRedeclare {

using NFSCodeEnv::env;
using NFSCodeEnv::item;
using NFSCodeEnv::redeclaration;

struct REPLACED_LOCALLY;
struct PUSHED_INTO_EXTENDS;
struct replacement : Union<replacement, REPLACED_LOCALLY, PUSHED_INTO_EXTENDS> {
  using Union::Union;
};
struct REPLACED_LOCALLY {
  std::string name;
  item old;
  item new_;
  env environment;
  QOR_FIELDS(REPLACED_LOCALLY, name, old, new_, environment)
};
struct PUSHED_INTO_EXTENDS {
  std::string name;
  item redeclared;
  List<Absyn::path> baseClasses;
  NFSCodeEnv::extendsTable oldTable;
  NFSCodeEnv::extendsTable newTable;
  env environment;
  QOR_FIELDS(PUSHED_INTO_EXTENDS, name, redeclared, baseClasses, environment)
};

enum class redeclareStrategy { APPLY_REDECLARES, SKIP_REDECLARES };

redeclaration processRedeclare(const redeclaration& r, const env& e);

// The class item with the redeclarations applied in its frame, the
// environment around it, and the replacements made (newest first); none
// when the item is no one-frame class.
std::optional<std::tuple<item, env, List<replacement>>> replaceRedeclaredElementsInEnv(
    const List<redeclaration>& redeclares, const item& i, const env& typeEnv, const env& elementEnv);

std::pair<std::optional<item>, std::optional<env>> replaceRedeclares(const List<redeclaration>& redeclares,
                                                                     const item& classItem, const env& classEnv,
                                                                     const env& elementEnv, redeclareStrategy s);

// Carries the prefixes and attributes of the replaced element over to the
// element that replaces it, where the new one leaves them neutral.
std::optional<item> propagateItemPrefixes(const item& old, const item& new_);

}  // namespace NFSCodeFlattenRedeclare
