#include "Front/NFSCodeEnv.h"

#include <algorithm>

#include "Back/Error.h"
#include "Back/ErrorExt.h"
#include "Back/ErrorUtil.h"
#include "Back/MSystem.h"
#include "Front/AbsynUtil.h"
#include "Front/BuiltinEnv.h"
#include "Front/Dump.h"
#include "Front/NFSCodeCheck.h"
#include "Front/SCodeFuncs.h"
#include "Front/SCodeUtil.h"
#include "Util/AbsynCompare.h"
#include "Util/Failure.h"

namespace NFSCodeEnv {

std::string_view qorEnumName(classType v) {
  switch (v) {
    case classType::USERDEFINED: return "USERDEFINED";
    case classType::BUILTIN: return "BUILTIN";
    case classType::CLASS_EXTENDS: return "CLASS_EXTENDS";
    case classType::BASIC_TYPE: return "BASIC_TYPE";
  }
  return "";
}

// ---- the name table -----------------------------------------------------------
//
// A persistent AVL tree keyed by name (unsigned byte order). Each entry keeps
// the sequence number of its insertion and the height that the entered shape
// records for it. The entered shape is the binary search tree that inserting
// the keys in sequence order would build, which is the Cartesian tree of the
// sorted keys by sequence number: it is rebuilt from the sorted entries with
// one stack pass.

struct TreeNode {
  std::string key;
  item value;
  std::uint64_t seq;
  std::int64_t height;  // the height the entered shape records
  int balance;          // the height of this balanced node
  std::size_t count;
  std::shared_ptr<const TreeNode> left, right;
};

namespace {

using NodeP = std::shared_ptr<const TreeNode>;

std::uint64_t& seqCounter() {
  static std::uint64_t n = 0;
  return n;
}

int bal(const NodeP& n) { return n ? n->balance : 0; }
std::size_t cnt(const NodeP& n) { return n ? n->count : 0; }

NodeP mk(const TreeNode& proto, NodeP l, NodeP r) {
  auto n = std::make_shared<TreeNode>(proto);
  n->balance = 1 + std::max(bal(l), bal(r));
  n->count = 1 + cnt(l) + cnt(r);
  n->left = std::move(l);
  n->right = std::move(r);
  return n;
}

NodeP rotateRight(const NodeP& n) {
  const NodeP& l = n->left;
  return mk(*l, l->left, mk(*n, l->right, n->right));
}
NodeP rotateLeft(const NodeP& n) {
  const NodeP& r = n->right;
  return mk(*r, mk(*n, n->left, r->left), r->right);
}

NodeP rebalance(const TreeNode& proto, NodeP l, NodeP r) {
  int d = bal(l) - bal(r);
  if (d > 1) {
    if (bal(l->left) < bal(l->right)) l = rotateLeft(l);
    return rotateRight(mk(proto, std::move(l), std::move(r)));
  }
  if (d < -1) {
    if (bal(r->right) < bal(r->left)) r = rotateRight(r);
    return rotateLeft(mk(proto, std::move(l), std::move(r)));
  }
  return mk(proto, std::move(l), std::move(r));
}

int cmpKey(const std::string& a, const std::string& b) { return a.compare(b); }

// Inserts or (replace) rebuilds the entry; depth is logarithmic.
NodeP insert(const NodeP& n, const std::string& key, const item& value, std::int64_t height, bool replace,
             bool& changed) {
  if (!n) {
    changed = true;
    TreeNode proto{key, value, ++seqCounter(), height, 1, 1, nullptr, nullptr};
    return mk(proto, nullptr, nullptr);
  }
  int c = cmpKey(key, n->key);
  if (c == 0) {
    if (!replace) return n;
    changed = true;
    TreeNode proto = *n;
    proto.value = value;
    return mk(proto, n->left, n->right);
  }
  if (c < 0) {
    NodeP l = insert(n->left, key, value, height, replace, changed);
    if (!changed) return n;
    return rebalance(*n, std::move(l), n->right);
  }
  NodeP r = insert(n->right, key, value, height, replace, changed);
  if (!changed) return n;
  return rebalance(*n, n->left, std::move(r));
}

void inOrder(const TreeNode* n, std::vector<const TreeNode*>& out) {
  std::vector<const TreeNode*> stack;
  while (n || !stack.empty()) {
    while (n) {
      stack.push_back(n);
      n = n->left.get();
    }
    n = stack.back();
    stack.pop_back();
    out.push_back(n);
    n = n->right.get();
  }
}

}  // namespace

std::size_t avlTree::size() const noexcept { return cnt(root_); }

avlTree avlTreeAdd(const avlTree& t, const std::string& key, const item& value) {
  bool changed = false;
  NodeP r = insert(t.root(), key, value, 1, false, changed);
  return changed ? avlTree(std::move(r)) : t;
}

avlTree avlTreeAddWithHeight(const avlTree& t, const std::string& key, const item& value, std::int64_t height) {
  bool changed = false;
  NodeP r = insert(t.root(), key, value, height, false, changed);
  return changed ? avlTree(std::move(r)) : t;
}

avlTree avlTreeReplace(const avlTree& t, const std::string& key, const item& value) {
  bool changed = false;
  return avlTree(insert(t.root(), key, value, 1, true, changed));
}

std::optional<item> avlTreeGet(const avlTree& t, const std::string& key) {
  const TreeNode* n = t.root().get();
  while (n) {
    int c = cmpKey(key, n->key);
    if (c == 0) return n->value;
    n = c < 0 ? n->left.get() : n->right.get();
  }
  return std::nullopt;
}

std::unique_ptr<shapeNode> avlTreeShape(const avlTree& t) {
  std::vector<const TreeNode*> sorted;
  inOrder(t.root().get(), sorted);
  // Cartesian tree by sequence number (the earliest entry is the root).
  std::vector<std::pair<std::uint64_t, std::unique_ptr<shapeNode>>> stack;
  for (const TreeNode* n : sorted) {
    auto node = std::make_unique<shapeNode>();
    node->entry = treeEntry{n->key, n->value, n->height};
    std::unique_ptr<shapeNode> last;
    while (!stack.empty() && stack.back().first > n->seq) {
      std::unique_ptr<shapeNode> top = std::move(stack.back().second);
      stack.pop_back();
      top->right = std::move(last);
      last = std::move(top);
    }
    node->left = std::move(last);
    stack.emplace_back(n->seq, std::move(node));
  }
  std::unique_ptr<shapeNode> last;
  while (!stack.empty()) {
    std::unique_ptr<shapeNode> top = std::move(stack.back().second);
    stack.pop_back();
    top->right = std::move(last);
    last = std::move(top);
  }
  return last;
}

namespace {
// Frees a shape without recursion (a shape entered in sorted order is a chain).
void freeShape(std::unique_ptr<shapeNode> root) {
  std::vector<std::unique_ptr<shapeNode>> stack;
  if (root) stack.push_back(std::move(root));
  while (!stack.empty()) {
    std::unique_ptr<shapeNode> n = std::move(stack.back());
    stack.pop_back();
    if (n->left) stack.push_back(std::move(n->left));
    if (n->right) stack.push_back(std::move(n->right));
  }
}
}  // namespace

std::vector<treeEntry> avlTreePreOrder(const avlTree& t) {
  std::unique_ptr<shapeNode> root = avlTreeShape(t);
  std::vector<treeEntry> out;
  std::vector<const shapeNode*> stack;
  if (root) stack.push_back(root.get());
  while (!stack.empty()) {
    const shapeNode* n = stack.back();
    stack.pop_back();
    out.push_back(n->entry);
    if (n->right) stack.push_back(n->right.get());
    if (n->left) stack.push_back(n->left.get());
  }
  freeShape(std::move(root));
  return out;
}

std::vector<treeEntry> avlTreePostOrder(const avlTree& t) {
  std::unique_ptr<shapeNode> root = avlTreeShape(t);
  // Reverse of the (node, right, left) pre-order.
  std::vector<treeEntry> out;
  std::vector<const shapeNode*> stack;
  if (root) stack.push_back(root.get());
  while (!stack.empty()) {
    const shapeNode* n = stack.back();
    stack.pop_back();
    out.push_back(n->entry);
    if (n->left) stack.push_back(n->left.get());
    if (n->right) stack.push_back(n->right.get());
  }
  std::reverse(out.begin(), out.end());
  freeShape(std::move(root));
  return out;
}

// ---- frames and environments ------------------------------------------------------

namespace {
[[noreturn]] void emptyEnvFailure() { throw InternalFailure("empty environment"); }

const frame& firstFrame(const env& e) {
  if (e.empty()) emptyEnvFailure();
  return e.head();
}

env replaceFirst(const env& e, frame f) { return env::cons(std::move(f), e.tail()); }
}  // namespace

extendsTable newExtendsTable() { return extendsTable{}; }
importTable newImportTable() { return importTable{}; }

frame newFrame(std::optional<std::string> name, const frameType& type) {
  return frame{std::move(name), type, avlTree(), newExtendsTable(), newImportTable(), std::make_shared<bool>(false)};
}

env enterFrame(const frame& f, const env& e) { return env::cons(f, e); }

frameType getFrameType(SCode::encapsulated enc) {
  if (enc == SCode::encapsulated::ENCAPSULATED) return ENCAPSULATED_SCOPE{};
  return NORMAL_SCOPE{};
}

env openScope(const env& e, const SCode::element& cls) {
  const auto* c = cls.get<SCode::CLASS>();
  if (!c) throw InternalFailure("not a class");
  return enterFrame(newFrame(c->name, getFrameType(c->encapsulated)), e);
}

std::optional<Absyn::path> getEnvPath(const env& e) {
  // The named frames from the innermost outward, implicit scopes skipped.
  std::vector<std::string> names;
  env rest = e;
  while (!rest.empty() && rest.head().frameType.is<IMPLICIT_SCOPE>()) rest = rest.tail();
  if (rest.empty() || !rest.head().name) return std::nullopt;
  names.push_back(*rest.head().name);
  rest = rest.tail();
  for (;;) {
    if (rest.empty()) break;
    if (rest.tail().empty() && !rest.head().name) break;
    while (!rest.empty() && rest.head().frameType.is<IMPLICIT_SCOPE>()) rest = rest.tail();
    if (rest.empty() || !rest.head().name) return std::nullopt;
    names.push_back(*rest.head().name);
    rest = rest.tail();
  }
  Absyn::path p = Absyn::IDENT{names.back()};
  for (auto it = names.rbegin() + 1; it != names.rend(); ++it) p = AbsynUtil::pathAppendIdent(p, *it);
  return p;
}

std::string getEnvName(const env& e) {
  std::optional<Absyn::path> p = getEnvPath(e);
  if (!p) return "";
  std::string buf;
  return Dump::pathString2(buf, '.', *p);
}

std::string getScopeName(const env& e) {
  for (const frame& f : e)
    if (f.name) return *f.name;
  throw InternalFailure("NFSCodeEnv.getScopeName: invalid input\n");
}

std::optional<env> getEnvTopScope(const env& e) {
  if (e.empty()) return std::nullopt;
  const frame* last = nullptr;
  env rest = e;
  while (!rest.empty()) {
    if (rest.tail().empty()) return rest;  // the last cell is already a one-frame list
    last = &rest.head();
    rest = rest.tail();
  }
  (void)last;
  return std::nullopt;
}

env extendEnvWithItem(const item& i, const env& e, const std::string& name) {
  if (e.empty()) throw InternalFailure("empty env");
  frame f = e.head();
  f.clsAndVars = avlTreeAdd(f.clsAndVars, name, i);
  return replaceFirst(e, std::move(f));
}

env setEnvClsAndVars(const avlTree& t, const env& e) {
  frame f = firstFrame(e);
  f.clsAndVars = t;
  return replaceFirst(e, std::move(f));
}

const extendsTable& getEnvExtendsTable(const env& e) { return firstFrame(e).extendsTable; }

env setEnvExtendsTable(const extendsTable& t, const env& e) {
  frame f = firstFrame(e);
  f.extendsTable = t;
  return replaceFirst(e, std::move(f));
}

List<extends> getEnvExtendsFromTable(const env& e) { return firstFrame(e).extendsTable.baseClasses; }

env addExtendsToEnvExtendsTable(const extends& x, const env& e) {
  frame f = firstFrame(e);
  f.extendsTable.baseClasses = List<extends>::cons(x, f.extendsTable.baseClasses);
  return replaceFirst(e, std::move(f));
}

env addElementRedeclarationToEnvExtendsTable(const SCode::element& el, const env& e) {
  frame f = firstFrame(e);
  f.extendsTable.redeclaredElements = List<SCode::element>::cons(el, f.extendsTable.redeclaredElements);
  return replaceFirst(e, std::move(f));
}

std::optional<env> removeExtendsFromLocalScope(const env& e) {
  if (e.empty()) return std::nullopt;
  frame f = e.head();
  f.extendsTable = newExtendsTable();
  return replaceFirst(e, std::move(f));
}

bool isExtendNamed(const Absyn::path& p, const extends& x) { return AbsynCompare::pathEqualIgnoreFQ(p, x.baseClass); }

std::optional<env> removeExtendFromLocalScope(const Absyn::path& p, const env& e) {
  if (e.empty()) return std::nullopt;
  frame f = e.head();
  std::vector<extends> kept;
  bool removed = false;
  for (const extends& x : f.extendsTable.baseClasses) {
    if (!removed && isExtendNamed(p, x)) {
      removed = true;
      continue;
    }
    kept.push_back(x);
  }
  if (!removed) return e;
  f.extendsTable.baseClasses = List<extends>::fromVector(std::move(kept));
  return replaceFirst(e, std::move(f));
}

env setImportTableHidden(const env& e, bool hidden) {
  if (e.empty()) return e;
  if (e.head().importTable.hidden == hidden) return e;
  frame f = e.head();
  f.importTable.hidden = hidden;
  return replaceFirst(e, std::move(f));
}

item setImportsInItemHidden(const item& i, bool hidden) {
  if (const auto* c = i.get<CLASS>()) return CLASS{c->cls, setImportTableHidden(c->env, hidden), c->classType};
  return i;
}

std::string getItemName(const item& i) {
  switch (i.index()) {
    case item::index_of<VAR>: {
      const SCode::element& el = i.as<VAR>().var;
      if (const auto* c = el.get<SCode::COMPONENT>()) return c->name;
      // The built-in base types are held as VAR items of a class.
      if (const auto* c = el.get<SCode::CLASS>()) return c->name;
      throw InternalFailure("NFSCodeEnv.getItemName: invalid input\n");
    }
    case item::index_of<CLASS>: {
      const auto* c = i.as<CLASS>().cls.get<SCode::CLASS>();
      if (!c) throw InternalFailure("NFSCodeEnv.getItemName: invalid input\n");
      return c->name;
    }
    case item::index_of<ALIAS>: return i.as<ALIAS>().name;
    default: return getItemName(i.as<REDECLARED_ITEM>().item);
  }
}

Absyn::info getItemInfo(const item& i) {
  switch (i.index()) {
    case item::index_of<VAR>: {
      const SCode::element& el = i.as<VAR>().var;
      if (const auto* c = el.get<SCode::COMPONENT>()) return c->info;
      if (const auto* c = el.get<SCode::CLASS>()) return c->info;
      throw InternalFailure("NFSCodeEnv.getItemInfo: invalid input\n");
    }
    case item::index_of<CLASS>: {
      const auto* c = i.as<CLASS>().cls.get<SCode::CLASS>();
      if (!c) throw InternalFailure("NFSCodeEnv.getItemInfo: invalid input\n");
      return c->info;
    }
    case item::index_of<ALIAS>: return i.as<ALIAS>().info;
    default: return getItemInfo(i.as<REDECLARED_ITEM>().item);
  }
}

const env& getItemEnv(const item& i) {
  if (const auto* c = i.get<CLASS>()) return c->env;
  if (const auto* r = i.get<REDECLARED_ITEM>()) return getItemEnv(r->item);
  throw InternalFailure("NFSCodeEnv.getItemEnv: invalid input\n");
}

SCode::element getRedeclarationElement(const redeclaration& r) {
  if (const auto* raw = r.get<RAW_MODIFIER>()) return raw->modifier;
  item i = r.as<PROCESSED_MODIFIER>().modifier;
  while (const auto* ri = i.get<REDECLARED_ITEM>()) i = ri->item;
  if (const auto* v = i.get<VAR>()) return v->var;
  if (const auto* c = i.get<CLASS>()) return c->cls;
  throw InternalFailure("NFSCodeEnv.getRedeclarationElement: invalid input\n");
}

std::pair<std::string, Absyn::info> getRedeclarationNameInfo(const redeclaration& r) {
  if (const auto* p = r.get<PROCESSED_MODIFIER>())
    if (const auto* a = p->modifier.get<ALIAS>()) return {a->name, a->info};
  return SCodeFuncs::sCode::elementNameInfo(getRedeclarationElement(r));
}

item linkItemUsage(const item& source, const item& destination) {
  if (const auto* sv = source.get<VAR>())
    if (const auto* dv = destination.get<VAR>()) return VAR{dv->var, sv->isUsed};
  if (const auto* sc = source.get<CLASS>())
    if (const auto* dc = destination.get<CLASS>())
      if (sc->env.size() == 1 && dc->env.size() == 1) {
        frame f = dc->env.head();
        f.isUsed = sc->env.head().isUsed;
        return CLASS{dc->cls, env{f}, dc->classType};
      }
  if (const auto* dr = destination.get<REDECLARED_ITEM>())
    return REDECLARED_ITEM{linkItemUsage(source, dr->item), dr->declaredEnv};
  return destination;
}

item newVarItem(const SCode::element& component, bool used) { return VAR{component, std::make_shared<bool>(used)}; }

bool isItemUsed(const item& i) {
  switch (i.index()) {
    case item::index_of<VAR>: {
      const useCell& c = i.as<VAR>().isUsed;
      return c && *c;
    }
    case item::index_of<CLASS>: {
      const env& e = i.as<CLASS>().env;
      if (e.size() != 1) return false;
      const useCell& c = e.head().isUsed;
      return c && *c;
    }
    case item::index_of<ALIAS>: return true;
    default: return isItemUsed(i.as<REDECLARED_ITEM>().item);
  }
}

bool isClassItem(const item& i) {
  if (i.is<CLASS>()) return true;
  if (const auto* r = i.get<REDECLARED_ITEM>()) return isClassItem(r->item);
  return false;
}

env mergeItemEnv(const item& i, const env& e) {
  if (const auto* c = i.get<CLASS>())
    if (c->env.size() == 1) return env::cons(c->env.head(), e);
  if (const auto* r = i.get<REDECLARED_ITEM>()) return mergeItemEnv(r->item, e);
  return e;
}

Absyn::path mergePathWithEnvPath(const Absyn::path& p, const env& e) {
  std::optional<Absyn::path> ep = getEnvPath(e);
  if (!ep) return p;
  return AbsynUtil::joinPaths(*ep, Absyn::IDENT{AbsynUtil::pathLastIdent(p)});
}

std::optional<Absyn::path> prefixIdentWithEnv(const std::string& id, const env& e) {
  if (e.size() == 1 && !e.head().name) return Absyn::path(Absyn::IDENT{id});
  std::optional<Absyn::path> ep = getEnvPath(e);
  if (!ep) return std::nullopt;
  return AbsynUtil::pathAppendIdent(*ep, id);
}

std::pair<frame, avlTree> removeClsAndVarsFromFrame(const frame& f) {
  frame r = f;
  r.clsAndVars = avlTree();
  return {r, f.clsAndVars};
}

env extendEnvWithElementItem(const Absyn::elementItem& ei, const env& e) {
  const auto* el = ei.get<Absyn::ELEMENTITEM>();
  if (!el) return e;
  env r = e;
  for (const SCode::element& x : SCodeUtil::translateElement(false, el->element, SCode::visibility::PROTECTED))
    r = extendEnvWithElement(x, r);
  return r;
}

std::pair<item, env> resolveRedeclaredItem(const item& i, const env& e) {
  if (const auto* r = i.get<REDECLARED_ITEM>()) return {r->item, r->declaredEnv};
  return {i, e};
}

const SCode::prefixes& getItemPrefixes(const item& i) {
  if (const auto* v = i.get<VAR>())
    if (const auto* c = v->var.get<SCode::COMPONENT>()) return c->prefixes;
  if (const auto* c = i.get<CLASS>())
    if (const auto* cls = c->cls.get<SCode::CLASS>()) return cls->prefixes;
  if (const auto* r = i.get<REDECLARED_ITEM>()) return getItemPrefixes(r->item);
  throw InternalFailure("NFSCodeEnv.getItemPrefixes: invalid input\n");
}

extends removeRedeclaresFromExtend(const extends& x) { return extends{x.baseClass, {}, x.index, x.info}; }

std::optional<env> removeRedeclaresFromLocalScope(const env& e) {
  if (e.empty()) return std::nullopt;
  frame f = e.head();
  f.extendsTable.redeclaredElements = {};
  std::vector<extends> xs;
  for (const extends& x : f.extendsTable.baseClasses) xs.push_back(removeRedeclaresFromExtend(x));
  f.extendsTable.baseClasses = List<extends>::fromVector(std::move(xs));
  return replaceFirst(e, std::move(f));
}

bool envPrefixOf(const env& prefix, const env& e) {
  std::vector<const frame*> p, q;
  for (const frame& f : prefix) p.push_back(&f);
  for (const frame& f : e) q.push_back(&f);
  auto pi = p.rbegin();
  auto qi = q.rbegin();
  for (; pi != p.rend(); ++pi, ++qi) {
    if (qi == q.rend()) return false;
    if ((*pi)->name != (*qi)->name) return false;
  }
  return true;
}

std::optional<env> updateItemInEnv(const item& i, const env& e, const std::string& name) {
  if (e.empty()) return std::nullopt;
  frame f = e.head();
  f.clsAndVars = avlTreeReplace(f.clsAndVars, name, i);
  return replaceFirst(e, std::move(f));
}

// ---- building -----------------------------------------------------------------------

classType getClassType(const SCode::classDef& def) {
  if (const auto* p = def.get<SCode::PARTS>())
    if (p->parts.ext && p->parts.ext->lang && *p->parts.ext->lang == "builtin") return classType::BUILTIN;
  return classType::USERDEFINED;
}

namespace {
bool isRedeclared(const SCode::prefixes& p) { return p.redeclare == SCode::redeclare::REDECLARE; }
}  // namespace

env extendEnvWithElement(const SCode::element& el, const env& e) {
  switch (el.index()) {
    case SCode::element::index_of<SCode::IMPORT>: return extendEnvWithImport(el, e);
    case SCode::element::index_of<SCode::EXTENDS>: return extendEnvWithExtends(el, e);
    case SCode::element::index_of<SCode::CLASS>: {
      env r = isRedeclared(el.as<SCode::CLASS>().prefixes) ? addElementRedeclarationToEnvExtendsTable(el, e) : e;
      return extendEnvWithClassDef(el, r);
    }
    case SCode::element::index_of<SCode::COMPONENT>: {
      env r = isRedeclared(el.as<SCode::COMPONENT>().prefixes) ? addElementRedeclarationToEnvExtendsTable(el, e) : e;
      return extendEnvWithVar(el, r);
    }
    default: return e;
  }
}

env extendEnvWithClassDef(const SCode::element& el, const env& e) {
  const auto* c = el.get<SCode::CLASS>();
  if (!c) throw InternalFailure("NFSCodeEnv.extendEnvWithClassDef\n");
  if (c->classDef.is<SCode::CLASS_EXTENDS>()) return extendEnvWithClassExtends(el, e);
  item it = CLASS{el, makeClassEnvironment(el, false), getClassType(c->classDef)};
  if (!c->prefixes.replaceable.is<SCode::REPLACEABLE>()) return extendEnvWithItem(it, e, c->name);
  std::string baseName = c->name + std::string(baseClassSuffix);
  env r = extendEnvWithItem(it, e, baseName);
  return extendEnvWithItem(ALIAS{baseName, std::nullopt, c->info}, r, c->name);
}

env makeClassEnvironment(const SCode::element& cls, bool inModifierScope) {
  const auto* c = cls.get<SCode::CLASS>();
  if (!c) throw InternalFailure("It's not a class");
  env e = openScope(env(), cls);
  return extendEnvWithClassComponents(c->name, c->classDef, e, inModifierScope ? env() : e, c->info);
}

env extendEnvWithClassComponents(const std::string& name, const SCode::classDef& def, const env& e, const env& checkEnv,
                                 const Absyn::info& info) {
  switch (def.index()) {
    case SCode::classDef::index_of<SCode::PARTS>: {
      env r = e;
      for (const SCode::element& el : def.as<SCode::PARTS>().parts.elems) r = extendEnvWithElement(el, r);
      return r;
    }
    case SCode::classDef::index_of<SCode::DERIVED>: {
      const auto& d = def.as<SCode::DERIVED>();
      checkRecursiveShortDefinition(d.typeSpec, name, checkEnv, info);
      SCode::element ext = SCode::EXTENDS{d.typeSpec.first,
                                          SCode::visibility::PUBLIC,
                                          d.modification,
                                          std::nullopt,
                                          info,
                                          SCode::extends_type::Derived};
      return extendEnvWithExtends(ext, e);
    }
    case SCode::classDef::index_of<SCode::ENUMERATION>:
      return extendEnvWithEnumLiterals(def.as<SCode::ENUMERATION>().literals, Absyn::IDENT{name}, 1, e, info);
    default: return e;
  }
}

env extendEnvWithVar(const SCode::element& el, const env& e) {
  const auto* c = el.get<SCode::COMPONENT>();
  if (!c) throw InternalFailure("invalid input");
  return extendEnvWithItem(newVarItem(el, false), e, c->name);
}

env extendEnvWithExtends(const SCode::element& el, const env& e) {
  const auto* x = el.get<SCode::EXTENDS>();
  if (!x) throw InternalFailure("is not an extends");
  List<redeclaration> redecls = extractRedeclaresFromModifier(x->modifications);
  std::int64_t index = MSystem::tmpTickIndex(extendsCounter);
  return addExtendsToEnvExtendsTable(extends{x->base_class, redecls, index, x->info}, e);
}

Absyn::import translateQualifiedImportToNamed(const Absyn::import& imp) {
  if (imp.is<Absyn::NAMED_IMPORT>()) return imp;
  if (const auto* q = imp.get<Absyn::QUAL_IMPORT>())
    return Absyn::NAMED_IMPORT{AbsynUtil::pathLastIdent(q->path), q->path};
  throw InternalFailure("NFSCodeEnv.translateQualifiedImportToNamed: invalid input\n");
}

env extendEnvWithImport(const SCode::element& el, const env& e) {
  const auto* i = el.get<SCode::IMPORT>();
  if (!i || e.empty()) throw InternalFailure("NFSCodeEnv.extendEnvWithImport: invalid input\n");
  frame f = e.head();
  if (i->imp.is<Absyn::UNQUAL_IMPORT>())
    f.importTable.unqualifiedImports = List<Absyn::import>::cons(i->imp, f.importTable.unqualifiedImports);
  else
    f.importTable.qualifiedImports =
        List<Absyn::import>::cons(translateQualifiedImportToNamed(i->imp), f.importTable.qualifiedImports);
  return replaceFirst(e, std::move(f));
}

env extendEnvWithEnumLiterals(const List<SCode::enum_>& literals, const Absyn::path& typePath, std::int64_t index,
                              const env& e, const Absyn::info& info) {
  env r = e;
  for (const SCode::enum_& lit : literals) {
    Absyn::path tp = Absyn::QUALIFIED{"$EnumType", Absyn::QUALIFIED{std::to_string(index), typePath}};
    SCode::attributes attr{Absyn::arrayDim(), SCode::connectorType::POTENTIAL, Absyn::variability::CONST,
                           Absyn::direction::BIDIR};
    SCode::element comp = SCode::COMPONENT{lit.literal,    SCode::plainPrefixes, attr,         Absyn::typeSpec{tp, {}},
                                           SCode::NOMOD{}, SCode::emptyComment,  std::nullopt, info};
    r = extendEnvWithElement(comp, r);
    ++index;
  }
  return r;
}

namespace {
// The Modelica text of an element, as far as the messages of this module
// show it: its kind and name.
std::string elementText(const SCode::element& el) {
  switch (el.index()) {
    case SCode::element::index_of<SCode::CLASS>: return "class " + el.as<SCode::CLASS>().name;
    case SCode::element::index_of<SCode::COMPONENT>: {
      const auto& c = el.as<SCode::COMPONENT>();
      return Dump::unparseTypeSpec(c.typeSpec) + " " + c.name;
    }
    case SCode::element::index_of<SCode::EXTENDS>:
      return "extends " + Dump::pathString(el.as<SCode::EXTENDS>().base_class);
    case SCode::element::index_of<SCode::IMPORT>:
      return "import " + Dump::printImportString(el.as<SCode::IMPORT>().imp);
    default: return "defineunit " + el.as<SCode::DEFINEUNIT>().name;
  }
}
}  // namespace

env addClassExtendsInfoToEnv(const SCode::element& classExtends, const env& e) {
  extendsTable t = getEnvExtendsTable(e);
  if (!t.classExtendsInfo) {
    t.classExtendsInfo = classExtends;
    return setEnvExtendsTable(t, e);
  }
  ErrorUtil::addMessage(Error::MSG_63, {"- NFEnvExtends.addClassExtendsInfoToEnv: Trying to overwrite "
                                        "existing class extends information, this should not happen!."});
  throw InternalFailure("error");
}

env extendEnvWithClassExtends(const SCode::element& el, const env& e) {
  const auto* c = el.get<SCode::CLASS>();
  const auto* ce = c ? c->classDef.get<SCode::CLASS_EXTENDS>() : nullptr;
  if (!ce) {
    Absyn::info info = c ? c->info : SCodeFuncs::sCode::elementInfo(el);
    ErrorUtil::addSourceMessage(Error::MSG_63,
                                {"NFSCodeFlattenRedeclare.extendEnvWithClassExtends failed on unknown element " +
                                 elementText(el) + " in " + getEnvName(e)},
                                info);
    throw InternalFailure("error");
  }
  SCode::CLASS cls = *c;
  cls.name = ce->baseName;
  cls.classDef = SCode::PARTS{ce->parts};
  SCode::element clsEl = cls;
  env clsEnv = makeClassEnvironment(clsEl, false);
  SCode::element ext = SCode::EXTENDS{
      Absyn::IDENT{ce->baseName},        SCode::visibility::PUBLIC, ce->modification, std::nullopt, c->info,
      SCode::extends_type::NormalExtends};
  clsEnv = addClassExtendsInfoToEnv(ext, clsEnv);
  return extendEnvWithItem(CLASS{clsEl, clsEnv, classType::CLASS_EXTENDS}, e, ce->baseName);
}

namespace {
bool checkDuplicateRedeclarations2(const std::string& name, const Absyn::info& info,
                                   const std::vector<redeclaration>& redecls) {
  // Walk from the front of the list, which holds the latest first.
  for (auto it = redecls.rbegin(); it != redecls.rend(); ++it) {
    auto [n, i] = getRedeclarationNameInfo(*it);
    if (n == name) {
      ErrorUtil::addSourceMessage(Error::MSG_174, {}, i);
      ErrorUtil::addSourceMessage(Error::MSG_197, {name}, info);
      return true;
    }
  }
  return false;
}
}  // namespace

List<redeclaration> extractRedeclaresFromModifier(const SCode::mod_& m) {
  const auto* mod = m.get<SCode::MOD>();
  if (!mod) return {};
  std::vector<redeclaration> acc;  // in order of collection; the result lists them reversed
  for (const SCode::subMod& sm : mod->submods) {
    const auto* rd = sm.mod_.get<SCode::REDECL>();
    if (!rd) continue;
    redeclaration r = RAW_MODIFIER{rd->redeclaration.element};
    auto [name, info] = getRedeclarationNameInfo(r);
    if (checkDuplicateRedeclarations2(name, info, acc)) continue;
    acc.push_back(r);
  }
  List<redeclaration> out;
  for (const redeclaration& r : acc) out = List<redeclaration>::cons(r, out);
  return out;
}

// ---- checks --------------------------------------------------------------------------

void checkRecursiveShortDefinition(const Absyn::typeSpec& ts, const std::string& name, const env& e,
                                   const Absyn::info& info) {
  if (e.empty()) return;
  std::optional<Absyn::path> scope = getEnvPath(e);
  if (scope && !NFSCodeCheck::isSelfReference(name, *scope, ts.first)) return;
  throw Error::ErrorMessageInfo(Error::MSG_153, {name, Dump::unparseTypeSpec(ts)}, info);
}

// ---- the initial environment ------------------------------------------------------------

avlTree addDummyClassToTree(const std::string& name, const avlTree& t) {
  SCode::CLASS c = SCode::emptyClass.as<SCode::CLASS>();
  c.name = name;
  return avlTreeAdd(t, name, CLASS{SCode::element(c), env(), classType::BUILTIN});
}

env extendEnvWithClass(const SCode::element& cls, const env& e) { return extendEnvWithClassDef(cls, e); }

env extendEnvWithClasses(const List<SCode::element>& classes, const env& e) {
  env r = e;
  for (const SCode::element& c : classes) r = extendEnvWithClass(c, r);
  return r;
}

env buildInitialEnv() {
  avlTree t;
  for (const char* n : {"time", "String", "Integer", "spliceFunction"}) t = addDummyClassToTree(n, t);
  frame f = newFrame(std::nullopt, NORMAL_SCOPE{});
  f.clsAndVars = t;
  env e{f};
  if (auto builtins = BuiltinEnv::getInitialFunctions()) e = extendEnvWithClasses(builtins->second, e);
  return e;
}

env extendEnvWithIterator(const Absyn::forIterator& it, const env& e) {
  SCode::attributes attr{Absyn::arrayDim(), SCode::connectorType::POTENTIAL, Absyn::variability::CONST,
                         Absyn::direction::BIDIR};
  SCode::element comp =
      SCode::COMPONENT{it.name,        SCode::plainPrefixes, attr,         Absyn::typeSpec{Absyn::IDENT{""}, {}},
                       SCode::NOMOD{}, SCode::emptyComment,  std::nullopt, Absyn::dummyInfo()};
  return extendEnvWithElement(comp, e);
}

env extendEnvWithIterators(const List<Absyn::forIterator>& iterators, std::int64_t iterIndex, const env& e) {
  env r = enterFrame(newFrame(std::string("$for$"), IMPLICIT_SCOPE{iterIndex}), e);
  for (const Absyn::forIterator& it : iterators) r = extendEnvWithIterator(it, r);
  return r;
}

// ---- printing ---------------------------------------------------------------------------

std::string printFrameNameStr(const std::optional<std::string>& name) { return name ? *name : "global"; }

std::string printFrameTypeStr(const frameType& t) {
  if (t.is<NORMAL_SCOPE>()) return "Normal";
  if (t.is<ENCAPSULATED_SCOPE>()) return "Encapsulated";
  return "Implicit";
}

std::string printImportTableStr(const importTable& t) {
  std::string s = "\t\t";
  bool first = true;
  for (const List<Absyn::import>* l : {&t.qualifiedImports, &t.unqualifiedImports})
    for (const Absyn::import& i : *l) {
      if (!first) s += "\n\t\t";
      first = false;
      s += Dump::printImportString(i);
    }
  return s;
}

namespace {
std::string pathText(const Absyn::path& p) {
  std::string buf;
  return Dump::pathString2(buf, '.', p);
}
}  // namespace

std::string printRedeclarationStr(const redeclaration& r) {
  if (const auto* p = r.get<PROCESSED_MODIFIER>())
    if (const auto* a = p->modifier.get<ALIAS>()) {
      if (!a->path) return "ALIAS(" + a->name + ")";
      return "ALIAS(" + pathText(*a->path) + "." + a->name + ")";
    }
  return elementText(getRedeclarationElement(r));
}

std::string printExtendsStr(const extends& x) {
  std::string s = "\t\t" + pathText(x.baseClass) + "(";
  bool first = true;
  for (const redeclaration& r : x.redeclareModifiers) {
    if (!first) s += "\n";
    first = false;
    s += printRedeclarationStr(r);
  }
  return s + ")";
}

std::string printExtendsTableStr(const extendsTable& t) {
  std::string s;
  bool first = true;
  for (const extends& x : t.baseClasses) {
    if (!first) s += "\n";
    first = false;
    s += printExtendsStr(x);
  }
  s += "\n\t\tRedeclare elements:\n\t\t\t";
  first = true;
  for (const SCode::element& el : t.redeclaredElements) {
    if (!first) s += "\n\t\t\t";
    first = false;
    s += elementText(el);
  }
  s += "\n\t\tClass extends:\n\t\t\t";
  if (t.classExtendsInfo) s += elementText(*t.classExtendsInfo);
  return s;
}

std::string printAvlValueStr(const std::string& key, const item& i) {
  switch (i.index()) {
    case item::index_of<VAR>: return "\t\tVar " + key + "\n";
    case item::index_of<CLASS>: return "\t\tClass " + key + "\n";
    case item::index_of<ALIAS>: {
      const auto& a = i.as<ALIAS>();
      if (!a.path) return "\t\tAlias " + key + " -> " + a.name + "\n";
      return "\t\tAlias " + key + " -> " + pathText(*a.path) + "." + a.name + "\n";
    }
    default: return "\t\tRedeclare " + key + " -> " + getItemName(i.as<REDECLARED_ITEM>().item) + "\n";
  }
}

std::string printAvlTreeStr(const avlTree& t) {
  std::string s;
  for (const treeEntry& en : avlTreePreOrder(t)) s += printAvlValueStr(en.key, en.value);
  return s;
}

std::string printFrameStr(const frame& f) {
  return "<<<" + printFrameTypeStr(f.frameType) + " frame " + printFrameNameStr(f.name) + ">>>\n" + "\tImports:\n" +
         printImportTableStr(f.importTable) + "\n\tExtends:\n" + printExtendsTableStr(f.extendsTable) +
         "\n\tComponents:\n" + printAvlTreeStr(f.clsAndVars) + "\n";
}

std::string printEnvStr(const env& e) {
  std::vector<const frame*> frames;
  for (const frame& f : e) frames.push_back(&f);
  std::string s;
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    if (it != frames.rbegin()) s += "\n";
    s += printFrameStr(**it);
  }
  return s;
}

std::string itemStr(const item& i) {
  switch (i.index()) {
    case item::index_of<VAR>: return elementText(i.as<VAR>().var);
    case item::index_of<CLASS>: return elementText(i.as<CLASS>().cls);
    case item::index_of<ALIAS>: {
      const auto& a = i.as<ALIAS>();
      if (!a.path) return "alias " + a.name + " -> ()";
      return "alias " + a.name + " -> (" + pathText(*a.path) + "." + a.name + ")";
    }
    default: return "redeclared " + itemStr(i.as<REDECLARED_ITEM>().item);
  }
}

}  // namespace NFSCodeEnv
