#pragma once
// FCore: the types of the environment graph that instantiation works on and
// of the cache that travels beside it.
//
// A node is an immutable record held in a mutable reference cell (ref_);
// parents, children, scopes and REF payloads all hold cells, so the graph is
// cyclic through them. Every cell is entered in one registry; collect()
// clears the cells that no root reaches, which breaks their cycles and lets
// the reference counts free them.
//
// The payload constructors that carry flat-model values (IT, CL, CO, EX, FT,
// VR) are declared here and defined in Front/FCoreData.h; where that is not
// included, a payload is taken apart with get<>() (as<>() names every constructor).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Front/Absyn.h"
#include "Front/SCode.h"
#include "Util/List.h"
#include "Util/Union.h"

namespace FCore {

using name = std::string;
using id = std::int64_t;
using seq = std::int64_t;
using next = std::int64_t;
using names = List<name>;

struct Cell;
struct node;

// A node's reference cell. Copies alias: a store through one is seen by all.
class ref_ {
public:
  ref_() = default;
  explicit ref_(std::shared_ptr<Cell> c) : c_(std::move(c)) {}
  bool isNull() const noexcept { return !c_; }
  bool same(const ref_& o) const noexcept { return c_ == o.c_; }
  Cell* cell() const noexcept { return c_.get(); }
  // The node now held; an internal failure for a cell that collect() cleared.
  const node& get() const;
  void set(node n) const;

private:
  std::shared_ptr<Cell> c_;
};
using refs = List<ref_>;
using parents = refs;
using scope = refs;

// ---- payload ----------------------------------------------------------------

enum class kind { USERDEFINED, BUILTIN, BASIC_TYPE };
enum class scopeType { FUNCTION_SCOPE, CLASS_SCOPE, PARALLEL_SCOPE };

struct VAR_UNTYPED;
struct VAR_TYPED;
struct VAR_DAE;
struct CLS_UNTYPED;
struct CLS_PARTIAL;
struct CLS_FULL;
struct CLS_INSTANCE;
struct status : Union<status, VAR_UNTYPED, VAR_TYPED, VAR_DAE, CLS_UNTYPED, CLS_PARTIAL, CLS_FULL, CLS_INSTANCE> {
  using Union::Union;
};
struct VAR_UNTYPED {
  QOR_FIELDS(VAR_UNTYPED)
};
struct VAR_TYPED {
  QOR_FIELDS(VAR_TYPED)
};
struct VAR_DAE {
  QOR_FIELDS(VAR_DAE)
};
struct CLS_UNTYPED {
  QOR_FIELDS(CLS_UNTYPED)
};
struct CLS_PARTIAL {
  QOR_FIELDS(CLS_PARTIAL)
};
struct CLS_FULL {
  QOR_FIELDS(CLS_FULL)
};
struct CLS_INSTANCE {
  std::string instanceOf;
  QOR_FIELDS(CLS_INSTANCE, instanceOf)
};

struct importTable {
  bool hidden = false;
  List<Absyn::import> qualifiedImports;
  List<Absyn::import> unqualifiedImports;
  QOR_FIELDS(importTable, hidden, qualifiedImports, unqualifiedImports)
};

struct TOP;
struct IT;
struct IM;
struct CL;
struct CO;
struct EX;
struct DU;
struct FT;
struct AL;
struct EQ;
struct ED;
struct FS;
struct FI;
struct MS;
struct MO;
struct EXP;
struct CR;
struct DIMS;
struct CC;
struct REF;
struct ND;
struct VR;
struct ASSERT;
struct STATUS;
struct data : Union<data, TOP, IT, IM, CL, CO, EX, DU, FT, AL, EQ, ED, FS, FI, MS, MO, EXP, CR, DIMS, CC, REF, ND, VR,
                    ASSERT, STATUS> {
  using Union::Union;
};
struct TOP {
  QOR_FIELDS(TOP)
};
struct IM {
  importTable i;
  QOR_FIELDS(IM, i)
};
struct DU {
  List<SCode::element> els;
  QOR_FIELDS(DU, els)
};
struct AL {
  name n;
  List<SCode::algorithmSection> a;
  QOR_FIELDS(AL, n, a)
};
struct EQ {
  name n;
  List<SCode::equation> e;
  QOR_FIELDS(EQ, n, e)
};
struct ED {
  SCode::externalDecl ed;
  QOR_FIELDS(ED, ed)
};
struct FS {
  Absyn::forIterators fis;
  QOR_FIELDS(FS, fis)
};
struct FI {
  Absyn::forIterator fi;
  QOR_FIELDS(FI, fi)
};
struct MS {
  Absyn::exp e;
  QOR_FIELDS(MS, e)
};
struct MO {
  SCode::mod_ m;
  QOR_FIELDS(MO, m)
};
struct EXP {
  std::string name;
  Absyn::exp e;
  QOR_FIELDS(EXP, name, e)
};
struct CR {
  Absyn::componentRef r;
  QOR_FIELDS(CR, r)
};
struct DIMS {
  std::string name;
  Absyn::arrayDim dims;
  QOR_FIELDS(DIMS, name, dims)
};
struct CC {
  SCode::constrainClass cc;
  QOR_FIELDS(CC, cc)
};
struct REF {
  FCore::scope target;
  QOR_FIELDS(REF, target)
};
struct ND {
  std::optional<FCore::scopeType> scopeType;
  QOR_FIELDS(ND, scopeType)
};
struct ASSERT {
  std::string message;
  QOR_FIELDS(ASSERT, message)
};
struct STATUS {
  bool isInstantiating = false;
  QOR_FIELDS(STATUS, isInstantiating)
};

// ---- the children tree ------------------------------------------------------
// A persistent AVL tree from child name (unsigned byte order) to reference.

struct CAVLTREENODE;
struct CAVLTREELEAF;
struct cAvlTree : Union<cAvlTree, CAVLTREENODE, CAVLTREELEAF> {
  using Union::Union;
};
struct CAVLTREENODE {
  name key;
  ref_ value;
  std::int64_t height = 1;
  cAvlTree left;
  cAvlTree right;
  QOR_FIELDS(CAVLTREENODE, key, value, height, left, right)
};
struct CAVLTREELEAF {
  QOR_FIELDS(CAVLTREELEAF)
};
using children = cAvlTree;

children emptyChildren();
// The tree with the child under the name; an existing name keeps its key and
// position and takes the new reference.
children avlTreeAdd(const children& t, const name& key, const ref_& value);
std::optional<ref_> avlTreeGet(const children& t, const name& key);
std::int64_t avlTreeHeight(const children& t);
// The children in key order.
std::vector<std::pair<name, ref_>> avlTreeToList(const children& t);

// ---- nodes and graphs -------------------------------------------------------

struct node {
  name name_;
  id id_ = 0;
  children children_;
  data data_;
  parents parents_;
};

struct Cell {
  explicit Cell(node n);
  ~Cell();
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;
  std::optional<node> n;  // none once collect() cleared the cell
  bool marked = false;
};

// A new cell holding the node.
ref_ newRef(node n);

struct visit {
  std::vector<node> ref_;
  seq seq_ = 0;
};
struct vAvlTreeValue {
  id key = 0;
  FCore::visit value;
};
struct VAVLTREENODE;
struct VAVLTREELEAF;
struct vAvlTree : Union<vAvlTree, VAVLTREENODE, VAVLTREELEAF> {
  using Union::Union;
};
struct VAVLTREENODE {
  vAvlTreeValue value;
  std::int64_t height = 1;
  vAvlTree left, right;
  QOR_FIELDS(VAVLTREENODE, value, height, left, right)
};
struct VAVLTREELEAF {
  QOR_FIELDS(VAVLTREELEAF)
};
struct visited {
  vAvlTree tree = VAVLTREELEAF{};
  FCore::next next = 0;
};

struct extra {
  Absyn::path topModel;
};

struct EG;
struct G;
struct graph : Union<graph, G, EG> {
  using Union::Union;
};
struct G {
  name name_;
  FCore::scope scope;
  visited visited_;
  FCore::extra extra_;
  FCore::next next = 0;
  ref_ top_;
  QOR_FIELDS(G, name_, next)
};
// The empty graph, with a name.
struct EG {
  std::string name;
  QOR_FIELDS(EG, name)
};

// The one constant empty graph EG("empty").
const graph& emptyGraph();
inline const graph& empty() { return emptyGraph(); }

// A new graph: a new top node "$top" (payload TOP, id from the node
// counter), the scope holding the top only, next one more than the top's id.
graph newGraph(const name& graphName, const Absyn::path& topModel);
// The graph with every node reachable from its top copied into new cells
// (ids kept), parents and REF scopes redirected into the copy. The empty
// graph is returned as it is.
graph cloneGraph(const graph& g);

struct modScope;  // where a modification comes from (MS_COMPONENT, ...), with the front end

// ---- the cache --------------------------------------------------------------

// The tree of instantiated functions (a DAEUtilAvlTree::tree, held opaque
// here so that this header stays free of the flat model); empty when null.
struct FunctionTreeCell {
  std::shared_ptr<const void> tree;
};
// The table and stack of structural parameters, and the accessor functions
// generated for expressions: defined with the front end (Front/FCoreData.h).
struct StructuralParameters;
struct AccessingFunctions;

struct cache {
  std::optional<graph> initialGraph;
  // Shared by every copy of the cache; each emptyCache() makes a new one.
  std::shared_ptr<FunctionTreeCell> functionTree;
  // No table and an empty stack when null.
  std::shared_ptr<const StructuralParameters> structuralParameters;
  Absyn::path className;
  Absyn::program program;
  // None generated when null.
  std::shared_ptr<const AccessingFunctions> accessingFunctions;
};

// A new cache: no initial graph, a new empty function cell, no structural
// parameters, the class name "##UNDEFINED##", the empty program.
cache emptyCache();

// ---- constants ----------------------------------------------------------------
inline const std::string forScopeName = "$for loop scope$";
inline const std::string forIterScopeName = "$foriter loop scope$";
inline const std::string parForScopeName = "$pafor loop scope$";
inline const std::string parForIterScopeName = "$parforiter loop scope$";
inline const std::string matchScopeName = "$match scope$";
inline const std::string caseScopeName = "$case scope$";
inline const std::string patternTypeScope = "$pattern type scope$";
inline const std::string recordConstructorSuffix = "$recordconstructor";
const List<std::string>& implicitScopeNames();
const Absyn::path& dummyTopModel();
const importTable& emptyImportTable();

// ---- matchers ---------------------------------------------------------------------
struct nodeFields {
  name name_;
  id id_;
  parents parents_;
  children children_;
  data data_;
};
nodeFields match_N(const node& n);
std::optional<G> match_G(const graph& g);

// ---- memory -----------------------------------------------------------------------
// Cells alive now (tests).
std::size_t liveCells();
// Keeps a graph's cells alive across collect() (the built-in environment
// graph, the instantiation cache); gives a handle to remove it again.
std::size_t addRoot(std::function<void(std::vector<ref_>&)> roots);
void removeRoot(std::size_t handle);
// Clears every cell that neither a registered root nor one of the given
// graphs reaches, through children, parents and REF payloads. Run after each
// top-level command with the graphs the command level keeps. A cell cleared
// while something else still holds it reads as an internal failure.
std::size_t collect(const std::vector<graph>& keep);
// Other payloads that hold scopes (with the front end): adds their cells.
void setDataScopes(std::function<void(const data&, std::vector<ref_>&)> f);

}  // namespace FCore
