#pragma once
// NFSCodeEnv: the environment of simplified code that the dependency pass
// builds before instantiation. An environment is a list of frames, innermost
// scope first; the last frame is the unnamed top scope. Each frame holds the
// scope's classes, components and aliases in a name table, its extends
// clauses and its imports.
//
// Values are immutable and shared; the only mutable state is the Boolean
// "used" cells of frames and component items, shared by every copy.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Front/Absyn.h"
#include "Front/SCode.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace NFSCodeEnv {

enum class classType { USERDEFINED, BUILTIN, CLASS_EXTENDS, BASIC_TYPE };
std::string_view qorEnumName(classType v);

struct NORMAL_SCOPE;
struct ENCAPSULATED_SCOPE;
struct IMPLICIT_SCOPE;
struct frameType : Union<frameType, NORMAL_SCOPE, ENCAPSULATED_SCOPE, IMPLICIT_SCOPE> {
  using Union::Union;
};
struct NORMAL_SCOPE {
  QOR_FIELDS(NORMAL_SCOPE)
};
struct ENCAPSULATED_SCOPE {
  QOR_FIELDS(ENCAPSULATED_SCOPE)
};
struct IMPLICIT_SCOPE {
  std::int64_t iterIndex = 0;
  QOR_FIELDS(IMPLICIT_SCOPE, iterIndex)
};

// A shared mutable use mark; null when the holder has none.
using useCell = std::shared_ptr<bool>;

struct VAR;
struct CLASS;
struct ALIAS;
struct REDECLARED_ITEM;
struct item : Union<item, VAR, CLASS, ALIAS, REDECLARED_ITEM> {
  using Union::Union;
};

struct frame;
using env = List<frame>;

// The name table of a scope. It behaves as a plain binary search tree that
// is never rebalanced (its shape follows the order in which names were
// entered, and the printer and walkers see that shape), but is stored as a
// balanced persistent tree: lookups and insertions stay logarithmic however
// the names were ordered, and the entered shape is rebuilt on demand.
struct TreeNode;
class avlTree {
public:
  avlTree() = default;
  bool isEmpty() const noexcept { return !root_; }
  std::size_t size() const noexcept;
  const std::shared_ptr<const TreeNode>& root() const noexcept { return root_; }
  explicit avlTree(std::shared_ptr<const TreeNode> r) : root_(std::move(r)) {}

private:
  std::shared_ptr<const TreeNode> root_;
};

// One entry of a name table as the entered shape shows it.
struct treeEntry {
  std::string key;
  item value;
  std::int64_t height = 1;
};

// The one form of the entered shape: AT_EMPTY is a null pointer.
struct shapeNode {
  treeEntry entry;
  std::unique_ptr<shapeNode> left, right;
};

struct redeclaration;
struct extends;

struct extendsTable {
  List<SCode::element> redeclaredElements;
  List<extends> baseClasses;
  std::optional<SCode::element> classExtendsInfo;
};

struct importTable {
  bool hidden = false;
  List<Absyn::import> qualifiedImports;
  List<Absyn::import> unqualifiedImports;
};

struct frame {
  std::optional<std::string> name;
  NFSCodeEnv::frameType frameType;
  avlTree clsAndVars;
  NFSCodeEnv::extendsTable extendsTable;
  NFSCodeEnv::importTable importTable;
  useCell isUsed;
};

struct VAR {
  SCode::element var;
  useCell isUsed;
  QOR_FIELDS(VAR, var, isUsed)
};
struct CLASS {
  SCode::element cls;
  NFSCodeEnv::env env;
  NFSCodeEnv::classType classType = NFSCodeEnv::classType::USERDEFINED;
  QOR_FIELDS(CLASS, cls, env, classType)
};
struct ALIAS {
  std::string name;
  std::optional<Absyn::path> path;
  Absyn::info info;
  QOR_FIELDS(ALIAS, name, path, info)
};
struct REDECLARED_ITEM {
  NFSCodeEnv::item item;
  NFSCodeEnv::env declaredEnv;
  QOR_FIELDS(REDECLARED_ITEM, item, declaredEnv)
};

struct RAW_MODIFIER;
struct PROCESSED_MODIFIER;
struct redeclaration : Union<redeclaration, RAW_MODIFIER, PROCESSED_MODIFIER> {
  using Union::Union;
};
struct RAW_MODIFIER {
  SCode::element modifier;
  QOR_FIELDS(RAW_MODIFIER, modifier)
};
struct PROCESSED_MODIFIER {
  NFSCodeEnv::item modifier;
  QOR_FIELDS(PROCESSED_MODIFIER, modifier)
};

struct extends {
  Absyn::path baseClass;
  List<redeclaration> redeclareModifiers;
  std::int64_t index = 0;
  Absyn::info info;
};

inline constexpr std::int64_t implicitScopeCounter = 2;
inline constexpr std::int64_t extendsCounter = 3;
inline constexpr std::string_view baseClassSuffix = "$base";

// ---- the name table ---------------------------------------------------------

avlTree avlTreeAdd(const avlTree& t, const std::string& key, const item& value);
// The item under the key, or none.
std::optional<item> avlTreeGet(const avlTree& t, const std::string& key);
avlTree avlTreeReplace(const avlTree& t, const std::string& key, const item& value);
// Adds with an explicit recorded height (the static trees of the built-in types).
avlTree avlTreeAddWithHeight(const avlTree& t, const std::string& key, const item& value, std::int64_t height);
// The tree in the shape that the order of entry gave it (null when empty).
std::unique_ptr<shapeNode> avlTreeShape(const avlTree& t);
// The entries in the tree's pre-order (node, left, right) of the entered shape.
std::vector<treeEntry> avlTreePreOrder(const avlTree& t);
// The entries in the tree's post-order (left, right, node) of the entered shape.
std::vector<treeEntry> avlTreePostOrder(const avlTree& t);

// ---- frames and environments ------------------------------------------------

frame newFrame(std::optional<std::string> name, const frameType& type);
env enterFrame(const frame& f, const env& e);
env openScope(const env& e, const SCode::element& cls);
frameType getFrameType(SCode::encapsulated enc);
extendsTable newExtendsTable();
importTable newImportTable();

// The path of the environment's scope; none for the top scope alone.
std::optional<Absyn::path> getEnvPath(const env& e);
std::string getEnvName(const env& e);
std::string getScopeName(const env& e);
std::optional<env> getEnvTopScope(const env& e);

env extendEnvWithItem(const item& i, const env& e, const std::string& name);
env setEnvClsAndVars(const avlTree& t, const env& e);
const extendsTable& getEnvExtendsTable(const env& e);
env setEnvExtendsTable(const extendsTable& t, const env& e);
List<extends> getEnvExtendsFromTable(const env& e);
env addExtendsToEnvExtendsTable(const extends& x, const env& e);
env addElementRedeclarationToEnvExtendsTable(const SCode::element& el, const env& e);
std::optional<env> removeExtendsFromLocalScope(const env& e);
bool isExtendNamed(const Absyn::path& p, const extends& x);
std::optional<env> removeExtendFromLocalScope(const Absyn::path& p, const env& e);
env setImportTableHidden(const env& e, bool hidden);
item setImportsInItemHidden(const item& i, bool hidden);

std::string getItemName(const item& i);
Absyn::info getItemInfo(const item& i);
const env& getItemEnv(const item& i);
SCode::element getRedeclarationElement(const redeclaration& r);
std::pair<std::string, Absyn::info> getRedeclarationNameInfo(const redeclaration& r);
item linkItemUsage(const item& source, const item& destination);
item newVarItem(const SCode::element& component, bool used);

bool isItemUsed(const item& i);
bool isClassItem(const item& i);
// The item with its own class scope in front of the environment (a class
// item), or the environment unchanged.
env mergeItemEnv(const item& i, const env& e);
// The path of the environment joined with the path; the path alone at the top.
Absyn::path mergePathWithEnvPath(const Absyn::path& p, const env& e);
std::optional<Absyn::path> prefixIdentWithEnv(const std::string& id, const env& e);
// A redeclared item unwrapped one level: the redeclaring item and the
// environment of the redeclaration.
std::pair<item, env> resolveRedeclaredItem(const item& i, const env& e);
extends removeRedeclaresFromExtend(const extends& x);
// The prefixes of the item's component or class.
const SCode::prefixes& getItemPrefixes(const item& i);
std::optional<env> removeRedeclaresFromLocalScope(const env& e);
// The prefix environment's frames, outermost first, are the outermost frames
// of the environment (compared by name).
bool envPrefixOf(const env& prefix, const env& e);
// The frame without its entries, and the entries.
std::pair<frame, avlTree> removeClsAndVarsFromFrame(const frame& f);
// The elements of a syntax element item entered (a comment enters nothing).
env extendEnvWithElementItem(const Absyn::elementItem& ei, const env& e);
// Replaces the entry of that name in the innermost frame.
std::optional<env> updateItemInEnv(const item& i, const env& e, const std::string& name);

// ---- building ---------------------------------------------------------------

env extendEnvWithElement(const SCode::element& el, const env& e);
env extendEnvWithClassDef(const SCode::element& el, const env& e);
env makeClassEnvironment(const SCode::element& cls, bool inModifierScope);
env extendEnvWithClassComponents(const std::string& name, const SCode::classDef& def, const env& e, const env& checkEnv,
                                 const Absyn::info& info);
env extendEnvWithVar(const SCode::element& el, const env& e);
env extendEnvWithExtends(const SCode::element& el, const env& e);
env extendEnvWithImport(const SCode::element& el, const env& e);
Absyn::import translateQualifiedImportToNamed(const Absyn::import& imp);
env extendEnvWithEnumLiterals(const List<SCode::enum_>& literals, const Absyn::path& typePath, std::int64_t index,
                              const env& e, const Absyn::info& info);
env extendEnvWithClassExtends(const SCode::element& el, const env& e);
env addClassExtendsInfoToEnv(const SCode::element& classExtends, const env& e);
List<redeclaration> extractRedeclaresFromModifier(const SCode::mod_& m);
classType getClassType(const SCode::classDef& def);

// The one-frame top scope with the placeholder classes and the built-in
// declarations entered.
env buildInitialEnv();
avlTree addDummyClassToTree(const std::string& name, const avlTree& t);
env extendEnvWithClass(const SCode::element& cls, const env& e);
env extendEnvWithClasses(const List<SCode::element>& classes, const env& e);
env extendEnvWithIterators(const List<Absyn::forIterator>& iterators, std::int64_t iterIndex, const env& e);
env extendEnvWithIterator(const Absyn::forIterator& it, const env& e);

// ---- checks -----------------------------------------------------------------

// Message 153 when a short class definition names the class itself.
void checkRecursiveShortDefinition(const Absyn::typeSpec& ts, const std::string& name, const env& e,
                                   const Absyn::info& info);

// ---- printing ---------------------------------------------------------------

std::string printEnvStr(const env& e);
std::string printFrameStr(const frame& f);
std::string printFrameNameStr(const std::optional<std::string>& name);
std::string printFrameTypeStr(const frameType& t);
std::string printImportTableStr(const importTable& t);
std::string printExtendsTableStr(const extendsTable& t);
std::string printExtendsStr(const extends& x);
std::string printRedeclarationStr(const redeclaration& r);
std::string printAvlTreeStr(const avlTree& t);
std::string printAvlValueStr(const std::string& key, const item& i);
std::string itemStr(const item& i);

}  // namespace NFSCodeEnv
