#include "Back/CgState.h"

#include <algorithm>

#include "Back/ErrorZo.h"
#include "Util/Failure.h"

namespace CgState {

namespace detail {
void wrongType(const std::type_info& wanted, const std::type_info* actual) {
  throw InternalFailure(std::string("CgState.value: expected a value of type ") + wanted.name() + ", found " +
                        (actual ? actual->name() : "no value"));
}
}  // namespace detail

namespace {

// Internal errors of the code-generation state: "<operation>: <reason>".
[[noreturn]] void stateError(const std::string& operation, const std::string& reason) {
  throw Error::ErrorMessage(ErrorZo::MSG_15104, List<std::string>{operation, reason});
}

result<nothing> done(state s) { return {nothing{}, std::move(s)}; }

}  // namespace

bool value::equals(const value& o) const {
  if (!p_ || !o.p_) return !p_ && !o.p_;
  if (*ops_->type != *o.ops_->type) return false;
  return ops_->equal(p_.get(), o.p_.get());
}

int value::compare(const value& o) const {
  if (!p_ || !o.p_) return (p_ ? 1 : 0) - (o.p_ ? 1 : 0);
  if (*ops_->type != *o.ops_->type) return ops_->type->before(*o.ops_->type) ? -1 : 1;
  return ops_->compare(p_.get(), o.p_.get());
}

namespace {
// The positions of the members that order like cref: the members before them
// order first. A NaN makes two references order alike without being equal,
// so membership is decided by equality within that run.
bool containsEqual(const std::vector<DAE::componentRef>& items, std::vector<DAE::componentRef>::const_iterator from,
                   const DAE::componentRef& cref) {
  for (auto it = from; it != items.end() && DAE::compare_componentRef(*it, cref) == 0; ++it)
    if (DAE::equal_componentRef(*it, cref)) return true;
  return false;
}
}  // namespace

componentRefSet componentRefSet::add(const DAE::componentRef& cref) const {
  std::vector<DAE::componentRef> items = toVector();
  auto lower = std::lower_bound(
      items.begin(), items.end(), cref,
      [](const DAE::componentRef& a, const DAE::componentRef& b) { return DAE::compare_componentRef(a, b) < 0; });
  if (containsEqual(items, lower, cref)) return *this;
  auto upper = std::upper_bound(lower, items.end(), cref, [](const DAE::componentRef& a, const DAE::componentRef& b) {
    return DAE::compare_componentRef(a, b) < 0;
  });
  items.insert(upper, cref);
  componentRefSet r;
  r.items_ = std::make_shared<const std::vector<DAE::componentRef>>(std::move(items));
  return r;
}

componentRefSet componentRefSet::unionWith(const componentRefSet& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  std::vector<DAE::componentRef> all = *items_;
  all.insert(all.end(), o.items_->begin(), o.items_->end());
  std::stable_sort(all.begin(), all.end(), [](const DAE::componentRef& a, const DAE::componentRef& b) {
    return DAE::compare_componentRef(a, b) < 0;
  });
  std::vector<DAE::componentRef> items;
  std::size_t run = 0;  // start of the current run of members that order alike
  for (const DAE::componentRef& c : all) {
    if (!items.empty() && DAE::compare_componentRef(items.back(), c) != 0) run = items.size();
    if (!containsEqual(items, items.begin() + static_cast<std::ptrdiff_t>(run), c)) items.push_back(c);
  }
  componentRefSet r;
  r.items_ = std::make_shared<const std::vector<DAE::componentRef>>(std::move(items));
  return r;
}

void checkClosed(const state& s) {
  const char* reason = nullptr;
  if (!RList::null(s.variables))
    reason = "Monad state contains variable declarations.";
  else if (!RList::null(s.inits))
    reason = "Monad state contains initialization statements.";
  else if (!RList::null(s.statements))
    reason = "Monad state contains statements.";
  else if (!RList::null(s.cleanups))
    reason = "Monad state contains cleanup statements.";
  else if (!s.recordAssignVariables.empty())
    reason = "Monad state contains record assignment variables.";
  else if (!s.helpFunctions.empty())
    reason = "Monad state contains help functions.";
  else if (!s.inlinePrototypes.empty())
    reason = "Monad state contains inline prototypes.";
  if (reason) stateError("CgState.close", reason);
}

result<nothing> doNothingFn(const state& s) { return {nothing{}, s}; }

// Creation

state createWithTnrImpl(int64_t counterStart, std::optional<value> bltLabel, std::optional<value> eqSysId,
                        functionsField functions, value context) {
  state s;
  s.temporaryCounter = counterStart;
  s.bltLabel = std::move(bltLabel);
  s.eqSysId = std::move(eqSysId);
  s.functions = std::move(functions);
  s.context = std::move(context);
  return s;
}

state create(value functions, value context) {
  return createWithTnrImpl(0, std::nullopt, std::nullopt, functionsField{std::move(functions), {}}, std::move(context));
}

state createNoFunctions(std::string place, value context) {
  return createWithTnrImpl(0, std::nullopt, std::nullopt, functionsField{std::nullopt, std::move(place)},
                           std::move(context));
}

state createWithTnr(int64_t counterStart, std::optional<value> bltLabel, std::optional<value> eqSysId, value functions,
                    value context) {
  return createWithTnrImpl(counterStart, std::move(bltLabel), std::move(eqSysId),
                           functionsField{std::move(functions), {}}, std::move(context));
}

// Content

result<nothing> addVariables(const List<std::string>& l, const state& s) {
  state n = s;
  n.variables = RList::snocl(s.variables, l);
  return done(std::move(n));
}
result<nothing> addStatements(const List<std::string>& l, const state& s) {
  state n = s;
  n.statements = RList::snocl(s.statements, l);
  return done(std::move(n));
}
result<nothing> prependStatements(const List<std::string>& l, const state& s) {
  state n = s;
  n.statements = RList::consl(l, s.statements);
  return done(std::move(n));
}
result<nothing> addInits(const List<std::string>& l, const state& s) {
  state n = s;
  n.inits = RList::snocl(s.inits, l);
  return done(std::move(n));
}
result<nothing> prependInits(const List<std::string>& l, const state& s) {
  state n = s;
  n.inits = RList::consl(l, s.inits);
  return done(std::move(n));
}
result<nothing> addCleanups(const List<std::string>& l, const state& s) {
  state n = s;
  n.cleanups = RList::snocl(s.cleanups, l);
  return done(std::move(n));
}
result<nothing> ensureRecordAssignVariable(const DAE::componentRef& cref, const state& s) {
  state n = s;
  n.recordAssignVariables = s.recordAssignVariables.add(cref);
  return done(std::move(n));
}
result<nothing> addHelpFunction(const cFunction& f, const state& s) {
  state n = s;
  cFunction def = f;
  def.ordinaryDefinition = true;
  n.helpFunctions = cons(std::make_shared<const cFunction>(std::move(def)), s.helpFunctions);
  return done(std::move(n));
}
result<nothing> addInlinePrototype(const value& proto, const state& s) {
  state n = s;
  n.inlinePrototypes = cons(proto, s.inlinePrototypes);
  return done(std::move(n));
}
result<nothing> clearStatements(const state& s) {
  state n = s;
  n.statements = lines{};
  return done(std::move(n));
}
result<nothing> moveDeclarationsToStatements(const state& s) {
  state n = s;
  n.statements = RList::join(s.variables, s.statements);
  n.variables = lines{};
  return done(std::move(n));
}
result<nothing> moveStatementsToInits(const state& s) {
  state n = s;
  n.inits = RList::join(s.inits, s.statements);
  n.statements = lines{};
  return done(std::move(n));
}
result<nothing> moveStatementsToCleanups(const state& s) {
  state n = s;
  n.cleanups = RList::join(s.cleanups, s.statements);
  n.statements = lines{};
  return done(std::move(n));
}
result<nothing> moveInitsToStatements(const state& s) {
  state n = s;
  n.statements = RList::join(s.inits, s.statements);
  n.inits = lines{};
  return done(std::move(n));
}
result<int64_t> returnStatementCount(const state& s) { return {RList::size(s.statements), s}; }
result<bool> isEmpty(const state& s) {
  bool e = RList::null(s.variables) && RList::null(s.inits) && RList::null(s.statements) && RList::null(s.cleanups) &&
           s.recordAssignVariables.empty();
  return {e, s};
}

// Temporaries

result<std::string> newTemporary(const state& s) {
  state n = s;
  ++n.temporaryCounter;
  return {"$tmp" + std::to_string(s.temporaryCounter), std::move(n)};
}
result<std::string> newTemporaryWithPrefix(const std::string& prefix, const state& s) {
  state n = s;
  ++n.temporaryCounter;
  return {prefix + "_" + std::to_string(s.temporaryCounter), std::move(n)};
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || c == '_'; }
// The end of the pattern matches at the end of the text or before a line break.
bool atEnd(const std::string& t, std::size_t i) { return i == t.size() || t[i] == '\n'; }
// Position after "$tmp" and its digits, or npos.
std::size_t afterTemporary(const std::string& t) {
  if (t.compare(0, 4, "$tmp") != 0) return std::string::npos;
  std::size_t i = 4;
  while (i < t.size() && isDigit(t[i])) ++i;
  return i == 4 ? std::string::npos : i;
}
}  // namespace

bool isTemporaryName(const std::string& text) {
  std::size_t i = afterTemporary(text);
  return i != std::string::npos && atEnd(text, i);
}

bool isMemberOfTemporary(const std::string& text) {
  std::size_t i = afterTemporary(text);
  if (i == std::string::npos || i >= text.size() || text[i] != '.') return false;
  ++i;
  if (i >= text.size() || !isIdentStart(text[i])) return false;
  ++i;
  while (i < text.size() && (isIdentStart(text[i]) || isDigit(text[i]))) ++i;
  return atEnd(text, i);
}

// Markers

result<nothing> setContext(const value& context, const state& s) {
  state n = s;
  n.context = context;
  return done(std::move(n));
}
result<value> returnContext(const state& s) { return {s.context, s}; }
result<value> returnFunctions(const state& s) {
  if (!s.functions.functions)
    stateError("CgState.returnFunctions", "State was created without global functions in: " + s.functions.place);
  return {*s.functions.functions, s};
}
result<nothing> pushElementSource(const DAE::elementSource& source, const state& s) {
  state n = s;
  n.elementSources = cons(source, s.elementSources);
  return done(std::move(n));
}
result<nothing> popElementSource(const state& s) {
  if (s.elementSources.empty()) stateError("CgState.popElementSource", "Empty element source stack.");
  state n = s;
  n.elementSources = s.elementSources.tail();
  return done(std::move(n));
}
result<nothing> setElementSource(const DAE::elementSource& source, const state& s) {
  if (s.elementSources.empty()) stateError("CgState.setElementSource", "Empty element source stack.");
  state n = s;
  n.elementSources = cons(source, s.elementSources.tail());
  return done(std::move(n));
}
result<DAE::elementSource> returnElementSource(const state& s) {
  if (s.elementSources.empty()) return {DAE::emptyElementSource(), s};
  return {s.elementSources.head(), s};
}
result<nothing> setBltLabel(const value& label, const state& s) {
  if (s.bltLabel) stateError("CgState.setBltLabel", "BLT label is already set.");
  state n = s;
  n.bltLabel = label;
  return done(std::move(n));
}
result<std::optional<value>> returnBltLabel(const state& s) { return {s.bltLabel, s}; }
result<nothing> setEqSysId(const std::pair<value, value>& labelAndIndex, const state& s) {
  if (s.bltLabel && !s.bltLabel->equals(labelAndIndex.first))
    stateError("CgState.setEqSysId", "Inconsistent BLT label.");
  if (s.eqSysId) stateError("CgState.setEqSysId", "Equation system index is already set.");
  state n = s;
  n.bltLabel = labelAndIndex.first;
  n.eqSysId = labelAndIndex.second;
  return done(std::move(n));
}
result<std::optional<std::pair<value, value>>> returnEqSysId(const state& s) {
  if (s.bltLabel && s.eqSysId) return {std::make_pair(*s.bltLabel, *s.eqSysId), s};
  return {std::nullopt, s};
}
result<nothing> pushMemState(const value& v, const state& s) {
  state n = s;
  n.memoryStates = cons(v, s.memoryStates);
  return done(std::move(n));
}
result<value> popMemState(const state& s) {
  if (s.memoryStates.empty()) stateError("CgState.popMemState", "Empty memory state stack.");
  state n = s;
  n.memoryStates = s.memoryStates.tail();
  return {s.memoryStates.head(), std::move(n)};
}

void iter2LengthFailure() { throw InvalidArgument("CgState.iter2: Lists are not of equal length."); }

// Sub-states and C functions

namespace {

template <class T>
List<T> appendLists(const List<T>& a, const List<T>& b) {
  if (b.empty()) return a;
  typename List<T>::Builder builder;
  for (const T& x : a) builder.push_back(x);
  return builder.finish(b);
}

struct content {
  lines variables, inits, statements, cleanups;
  componentRefSet recordAssignVariables;
  List<std::shared_ptr<const cFunction>> helpFunctions;
  List<value> inlinePrototypes;
};

content contentOf(const state& s) {
  return {s.variables, s.inits, s.statements, s.cleanups, s.recordAssignVariables, s.helpFunctions, s.inlinePrototypes};
}

// s with c appended to its content.
state appendContent(const state& s, const content& c) {
  state n = s;
  n.variables = RList::join(s.variables, c.variables);
  n.inits = RList::join(s.inits, c.inits);
  n.statements = RList::join(s.statements, c.statements);
  n.cleanups = RList::join(s.cleanups, c.cleanups);
  n.recordAssignVariables = s.recordAssignVariables.unionWith(c.recordAssignVariables);
  n.helpFunctions = appendLists(s.helpFunctions, c.helpFunctions);
  n.inlinePrototypes = appendLists(s.inlinePrototypes, c.inlinePrototypes);
  return n;
}

state withoutContent(const state& s) {
  state n = s;
  n.variables = n.inits = n.statements = n.cleanups = lines{};
  n.recordAssignVariables = componentRefSet{};
  n.helpFunctions = {};
  n.inlinePrototypes = {};
  return n;
}

// Puts a guard line in front of pending statements and "}" behind them.
generator<nothing> guardStatements(std::string guard) {
  return [guard = std::move(guard)](const state& s) {
    if (RList::null(s.statements)) return result<nothing>{nothing{}, s};
    state n = s;
    n.statements = RList::snoc(RList::cons(guard, s.statements), std::string("}"));
    return done(std::move(n));
  };
}

}  // namespace

state subStateOf(const state& s) {
  state sub = createWithTnrImpl(s.temporaryCounter, s.bltLabel, s.eqSysId, s.functions, s.context);
  if (!s.elementSources.empty()) sub.elementSources = List<DAE::elementSource>{s.elementSources.head()};
  return sub;
}

state joinContent(const state& outer, const state& inner) {
  state n = appendContent(outer, contentOf(inner));
  n.temporaryCounter = inner.temporaryCounter;
  return n;
}

result<generator<nothing>> extractGenerator(const state& s) {
  content c = contentOf(s);
  generator<nothing> g = [c](const state& u) { return done(appendContent(u, c)); };
  return {std::move(g), withoutContent(s)};
}

result<cFunction> injectInCFunction(const value& head, const state& s) {
  cFunction f;
  f.head = head;
  f.variables = s.variables;
  f.inits = s.inits;
  f.statements = s.statements;
  f.cleanups = s.cleanups;
  f.recordAssignVariables = s.recordAssignVariables;
  f.helpFunctions = s.helpFunctions.reverse();
  f.inlinePrototypes = s.inlinePrototypes;
  f.temporaryCounter = s.temporaryCounter;
  return {std::move(f), withoutContent(s)};
}

result<value> splitCFunction(const cFunction& f, const state& s) {
  content c{f.variables,     f.inits,           f.statements, f.cleanups, f.recordAssignVariables,
            f.helpFunctions, f.inlinePrototypes};
  return {f.head, appendContent(s, c)};
}

result<nothing> encloseInBlock(const state& s) {
  if (RList::null(s.variables) && RList::null(s.inits) && RList::null(s.cleanups) && s.recordAssignVariables.empty())
    return {nothing{}, s};
  state n = s;
  lines body = RList::join(RList::join(RList::join(s.variables, s.inits), s.statements), s.cleanups);
  n.statements = RList::snoc(RList::cons(std::string("{"), body), std::string("}"));
  n.variables = n.inits = n.cleanups = lines{};
  return done(std::move(n));
}

generator<nothing> extendWithDiscStatement(bool guard) {
  if (!guard) return doNothing;
  return guardStatements("if (localData->event) {");
}

generator<nothing> extendWithClockCheck(int64_t a, int64_t b) {
  return guardStatements("if (ClockTick(" + std::to_string(a) + ", " + std::to_string(b) + ")) {");
}

}  // namespace CgState
