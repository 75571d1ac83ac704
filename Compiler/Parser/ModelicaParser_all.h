#pragma once
// Support of the grammar's semantic actions: source spans, names and
// references, end-name and operator checks, unit definitions, prefix orders,
// annotation merges, and the parser's own intermediate values.

#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Front/Absyn.h"
#include "Parser/LexTokenBase.h"
#include "Parser/Pos.h"
#include "Util/List.h"

namespace ModelicaParser_all {

// ---- the parser's semantic values ---------------------------------------------

// Values held in place in a slot: scalars (integers, bool, enums) and the
// kernel's handles (union types, lists), which are one intrusive
// pointer and may be moved by copying their bytes.
template <class T>
struct heldInPlace : std::bool_constant<std::is_scalar_v<T>> {};
template <class T>
requires(T::isUnionType) struct heldInPlace<T> : std::true_type {
};
template <class T>
struct heldInPlace<List<T>> : std::true_type {};

// What a slot knows of the value it holds: how to destroy it. Each value type
// has one descriptor, so its address also tells the types apart.
struct SlotType {
  void (*drop)(void* buffer) noexcept;
};

// Fails (InternalFailure): a value was read from an empty slot or as another type.
[[noreturn]] void slotMismatch(bool empty);

// The boxes of one parse: a freed box is kept for the next value of its size,
// so a parse allocates only as many boxes as it holds at once. A box starts
// with a header naming its pool (none for boxes made without one) and its
// size class.
class SlotPool {
public:
  static constexpr std::size_t header = 16;
  static constexpr std::size_t classes = 16;  // boxes up to 256 bytes are kept

  SlotPool() = default;
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;
  ~SlotPool();

  // A box of `bytes` bytes (header included) for the pool p (may be null).
  static void* allocate(SlotPool* p, std::size_t bytes) {
    std::size_t cls = (bytes + 15) / 16;
    void* block;
    if (p && cls < classes && p->free_[cls]) {
      block = p->free_[cls];
      p->free_[cls] = *static_cast<void**>(block);
    } else {
      block = ::operator new(cls * 16);
      if (cls >= classes) p = nullptr;
    }
    auto* h = static_cast<Header*>(block);
    h->pool = p;
    h->cls = cls;
    return static_cast<char*>(block) + header;
  }
  // Frees (or keeps) the box whose value starts at `value`.
  static void release(void* value) noexcept {
    auto* h = reinterpret_cast<Header*>(static_cast<char*>(value) - header);
    if (SlotPool* p = h->pool) {
      *reinterpret_cast<void**>(h) = p->free_[h->cls];
      p->free_[h->cls] = h;
    } else {
      ::operator delete(h);
    }
  }

private:
  struct Header {
    SlotPool* pool;
    std::size_t cls;
  };
  void* free_[classes] = {};
};

// One semantic value of the generated parser: 16 bytes, moved by copying
// them. A small handle or scalar sits in the buffer, anything else in a box
// whose pointer does. A copy is empty: the parser's stack never shares a
// value, and the default action's copy into a fresh value must not either.
class Slot {
public:
  Slot() noexcept = default;
  Slot(const Slot&) noexcept {}
  Slot& operator=(const Slot&) noexcept {
    reset();
    return *this;
  }
  [[gnu::always_inline]] Slot(Slot&& o) noexcept : type_(o.type_) {
    std::memcpy(buf_, o.buf_, sizeof buf_);
    o.type_ = nullptr;
  }
  [[gnu::always_inline]] Slot& operator=(Slot&& o) noexcept {
    if (this != &o) {
      reset();
      std::memcpy(buf_, o.buf_, sizeof buf_);
      type_ = o.type_;
      o.type_ = nullptr;
    }
    return *this;
  }
  ~Slot() {
    if (type_) type_->drop(buf_);
  }

  bool empty() const { return type_ == nullptr; }
  void reset() noexcept {
    if (const SlotType* t = type_) {
      type_ = nullptr;
      t->drop(buf_);
    }
  }

  // Stores a default value of type T and returns it for the action to fill;
  // a boxed value's box comes from the pool when there is one.
  template <class T>
  static T& init(Slot& s, SlotPool* pool = nullptr) {
    s.reset();
    T* v;
    if constexpr (inPlace<T>) {
      v = ::new (static_cast<void*>(s.buf_)) T();
    } else {
      static_assert(alignof(T) <= SlotPool::header);
      void* box = SlotPool::allocate(pool, SlotPool::header + sizeof(T));
      try {
        v = ::new (box) T();
      } catch (...) {
        SlotPool::release(box);
        throw;
      }
      std::memcpy(s.buf_, &v, sizeof v);
    }
    s.type_ = &typeOf<T>;
    return *v;
  }
  // The two halves of storing a value built in place: prepare gives the
  // memory for a T (the slot frees it, should building the value fail), and
  // commit records the value once it is built there.
  template <class T>
  static void* prepare(Slot& s, SlotPool* pool) {
    s.reset();
    if constexpr (inPlace<T>) {
      return s.buf_;
    } else {
      static_assert(alignof(T) <= SlotPool::header);
      void* box = SlotPool::allocate(pool, SlotPool::header + sizeof(T));
      std::memcpy(s.buf_, &box, sizeof box);
      s.type_ = &unbuilt;
      return box;
    }
  }
  template <class T>
  static void commit(Slot& s) {
    s.type_ = &typeOf<T>;
  }
  // The value, of type T, for the action to move from; the slot still
  // destroys what is left of it.
  template <class T>
  static T&& take(Slot& s) {
    if (s.type_ != &typeOf<T>) slotMismatch(s.type_ == nullptr);
    return std::move(*s.ptr<T>());
  }

private:
  template <class T>
  static constexpr bool inPlace = heldInPlace<T>::value && sizeof(T) <= 8 &&
                                  alignof(T) <= 8 && std::is_nothrow_default_constructible_v<T>;

  template <class T>
  T* ptr() {
    if constexpr (inPlace<T>) {
      return std::launder(reinterpret_cast<T*>(buf_));
    } else {
      T* v;
      std::memcpy(&v, buf_, sizeof v);
      return v;
    }
  }
  template <class T>
  static void drop(void* buffer) noexcept {
    if constexpr (inPlace<T>) {
      std::launder(static_cast<T*>(buffer))->~T();
    } else {
      T* v;
      std::memcpy(&v, buffer, sizeof v);
      v->~T();
      SlotPool::release(v);
    }
  }
  template <class T>
  static constexpr SlotType typeOf{&drop<T>};
  static void dropUnbuilt(void* buffer) noexcept {
    void* box;
    std::memcpy(&box, buffer, sizeof box);
    SlotPool::release(box);
  }
  static constexpr SlotType unbuilt{&dropUnbuilt};

  alignas(8) unsigned char buf_[8];
  const SlotType* type_ = nullptr;
};

// The span of a grammar symbol: its start and (stretched) end position.
struct span {
  Pos::position begin;
  Pos::position end;
};

// A position as the parser stack keeps it: line and byte offset. The parser's
// driver knows the rest (the text's name and where each line begins), which
// limits a text to less than 4 GiB.
struct mark {
  std::uint32_t line = 0;
  std::uint32_t cnum = 0;
};
// The location of a grammar symbol on the parser stack.
struct place {
  mark begin;
  mark end;
};

using commentOpt = std::optional<Absyn::comment>;

// The value of a merged "end" and name: the name, where it starts and where it stops.
struct endName {
  std::string text;
  Pos::position start;
  Pos::position stop;
};
using annotationOpt = std::optional<Absyn::annotation>;

// A construct with its optional comment.
template <class T>
struct commented {
  T value;
  commentOpt comment;
};

// An operator tail: the (operator, operand) pairs in source order.
using tail = List<std::pair<Absyn::operator_, Absyn::exp>>;

enum class classPrefix { ENCAPSULATED, PARTIAL };
enum class elementPrefix { REDECLARE, FINAL, INNER, OUTER, REPLACEABLE };
struct componentPrefix {
  enum Kind { BALANCE, VARIABILITY, DIRECTION } kind;
  Absyn::flowStream flowStream = Absyn::flowStream::NOT_FLOW_STREAM;
  Absyn::variability variability = Absyn::variability::VAR;
  Absyn::direction direction = Absyn::direction::BIDIR;
};

struct classPrefixes {
  bool partial = false;
  bool encapsulated = false;
  Absyn::restriction restriction;
};

struct elementPrefixFlags {
  bool redeclare = false, final = false, inner = false, outer = false, replaceable = false;
};

// A constraining clause waiting for its comment: its EXTENDS spec and span.
struct constraintBuilder {
  Absyn::elementSpec spec;
  span where;
};
struct locatedConstraint {
  Absyn::constrainClass clause;
  span where;
};

struct replaceableValue {
  bool replaceable = false;
  Absyn::elementSpec spec;
  std::optional<constraintBuilder> builder;
};

struct importMaker {
  enum Kind { QUAL, UNQUAL, GROUP } kind = QUAL;
  List<std::string> names;
};

// An item of an element list, equation section or algorithm section: an
// element/equation/statement (left) or an annotation clause (right).
template <class T>
struct sectionItem {
  bool left = true;
  T item;
  Absyn::annotation ann;
};

struct externalCall {
  std::optional<Absyn::componentRef> output;
  std::string funcName;
  List<Absyn::exp> args;
  Absyn::info info;
};

using classPartPair = std::pair<Absyn::classPart, annotationOpt>;
using classSpec = std::pair<std::string, Absyn::classDef>;
using elementBody = std::pair<Absyn::elementSpec, std::optional<locatedConstraint>>;
using elementMod = std::tuple<Absyn::path, std::optional<Absyn::modification>, std::optional<std::string>>;
using equationBody = std::pair<List<Absyn::equationItem>, annotationOpt>;
using algorithmBody = std::pair<List<Absyn::algorithmItem>, annotationOpt>;
using expBranch = std::pair<Absyn::exp, Absyn::exp>;
using equationBranch = std::pair<Absyn::exp, List<Absyn::equationItem>>;
using algorithmBranch = std::pair<Absyn::exp, List<Absyn::algorithmItem>>;
using importName = std::pair<Absyn::path, importMaker>;
using operatorExp = std::pair<Absyn::operator_, Absyn::exp>;
using compositionValue = std::pair<List<Absyn::classPart>, annotationOpt>;

// ---- support functions ------------------------------------------------------

Absyn::componentRef fold_component_ref(const Absyn::componentRef& part, const Absyn::componentRef& rest);
Absyn::path fold_path(const Absyn::path& part, const Absyn::path& rest);
std::int64_t pos_line(const Pos::position& p);
std::int64_t pos_column(const Pos::position& p);
const std::string& pos_file(const Pos::position& p);
Absyn::info make_info(const Pos::position& start, const Pos::position& end);
inline Absyn::info make_info(const span& s) { return make_info(s.begin, s.end); }
Absyn::componentRef path_to_cref(const Absyn::path& p);
// Fails (ParserError::Error) when the names differ; the region runs from the
// opening name's start to the closing name's start.
void check_end(const std::string& open, const Pos::position& openStart, const std::string& close,
               const Pos::position& closeStart);
Absyn::elementSpec setClassDefFinalAndReplaceable(const Absyn::elementSpec& spec, bool final, bool replaceable);
Absyn::elementSpec setClassDefReplaceable(const Absyn::elementSpec& spec, bool replaceable);
bool isReplaceble(const Absyn::elementSpec& spec);
// A "defineunit" declaration becomes DEFINEUNIT; a malformed argument is a
// located syntax error (ParserError::Error) at the element's span.
Absyn::element tryMakeDEFINEUNIT(const Absyn::element& e, const span& where);
std::string string_of_componentPrefix(const componentPrefix& p);
std::string string_of_classPrefix(classPrefix p);
std::string string_of_elementPrefix(elementPrefix p);
int componentPrefixDeclarationOrder(const componentPrefix& a, const componentPrefix& b);
int classPrefixDeclarationOrder(classPrefix a, classPrefix b);
int elementPrefixDeclarationOrder(elementPrefix a, elementPrefix b);
std::string prefixAlternativesStr(const componentPrefix& p);
std::string prefixAlternativesStr(classPrefix p);
std::string prefixAlternativesStr(elementPrefix p);
// The order checks of a prefix list (two or more prefixes); S and E bound the region.
void checkClassPrefixes(const List<classPrefix>& l, const Pos::position& s, const Pos::position& e);
void checkElementPrefixes(const List<elementPrefix>& l, const Pos::position& s, const Pos::position& e);
void checkComponentPrefixes(const List<componentPrefix>& l, const Pos::position& s, const Pos::position& e);
Absyn::elementAttributes foldComponentPrefixes(const List<componentPrefix>& l);
// The constraining clause of an element; fails without the replaceable prefix.
Absyn::constrainClass checkConstraint(const elementPrefixFlags& f, const locatedConstraint& c);
// At most one power operator per factor.
Absyn::exp apply_fold_nonassoc(const Absyn::exp& first, const tail& t, const span& where);
Absyn::exp foldBinary(Absyn::exp first, const tail& t);
Absyn::exp foldLogical(Absyn::exp first, const tail& t);
annotationOpt mergeAnnotationList(const List<annotationOpt>& l);
std::pair<List<Absyn::componentItem>, commentOpt> getCommentOfLast(const List<Absyn::componentItem>& items);
// The optional comment of a production with an optional string comment and annotation.
commentOpt makeComment(const std::optional<List<std::string>>& strings, const annotationOpt& ann);
std::string joinStrings(const List<std::string>& strings);
// The value of an integer literal starting at `start`; fails
// (ParserError::Point) from 2^63 on.
std::int64_t intLiteral(const std::string& text, const Pos::position& start);
// The operand of a call primary: a quoted-code node or a CALL.
Absyn::exp callPrimary(const Absyn::componentRef& r, const Absyn::functionArgs& a);

// ---- building blocks of the larger rules ---------------------------------------

// The Modelica 3.4 warnings of a short class definition's type prefix.
void baseWarnings(const Absyn::elementAttributes& a, const span& where);
// Element items in source order and the annotations merged latest first.
std::pair<List<Absyn::elementItem>, annotationOpt> elements(const List<sectionItem<Absyn::element>>& l);
// The class parts and class annotation of a composition from its leading
// element list (as `elements` gives it; empty when there is none), which
// begin and end bound.
compositionValue buildComposition(std::pair<List<Absyn::elementItem>, annotationOpt> elements,
                                  const Pos::position& begin, const Pos::position& end,
                                  const List<classPartPair>& parts, std::optional<compositionValue> external);
// Items and annotations of a section, both in source order.
std::pair<List<Absyn::equationItem>, annotationOpt> split(const List<sectionItem<Absyn::equationItem>>& l);
std::pair<List<Absyn::algorithmItem>, annotationOpt> split(const List<sectionItem<Absyn::algorithmItem>>& l);
Absyn::element buildElement(const elementPrefixFlags& f, const elementBody& body, const Pos::position& begin,
                            const Pos::position& end);
// A component clause with a constraining clause: the last component's comment moves to the clause.
elementBody moveComment(const Absyn::elementSpec& spec, std::optional<locatedConstraint> c);
Absyn::import makeImport(const importName& n, bool fullyQualified);
// The class of a short class definition inside a modification.
Absyn::elementSpec shortClass(const classPrefixes& p, const std::string& name, const Absyn::classDef& body,
                              const span& prefixes, const span& whole);

}  // namespace ModelicaParser_all
