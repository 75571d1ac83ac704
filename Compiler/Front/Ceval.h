#pragma once
// Ceval: translation-time evaluation of flat expressions to constant values.
// cevalWork1 guards the recursion depth; cevalWork2 tries the alternatives of
// each expression kind in order. A failed evaluation gives no result (the
// caller tries something else); messages already queued stay. Services'
// exceptions (zero range steps, array sizes above the cap) are not caught.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "Front/Absyn.h"
#include "Front/DAE.h"
#include "Front/FCore.h"
#include "Front/Values.h"
#include "Script/GlobalScript.h"

namespace Ceval {

// The script interpreter's state when evaluation runs on its behalf; absent
// for instantiation and translation, so model text never reaches the
// command-language API.
using symbolTableOpt = std::shared_ptr<const GlobalScript::symbolTable>;

struct Result {
  FCore::cache cache;
  Values::value value;
  symbolTableOpt symbolTable;
};
using OptResult = std::optional<Result>;

struct ListResult {
  FCore::cache cache;
  List<Values::value> values;
  symbolTableOpt symbolTable;
};

// Iterations one evaluation may run (reductions, loops of evaluated
// functions): a session setting of the settings table.
inline constexpr const char* maxEvalIterationsKey = "maxEvalIterations";
inline constexpr std::int64_t defaultMaxEvalIterations = 100'000'000;

// Evaluations deeper than this fail (message 533 under Absyn::MSG).
inline constexpr std::int64_t maxRecursionDepth = 256;

// The public entry: cevalWork1 with the limit computed from depth.
OptResult ceval(const FCore::cache& cache, const FCore::graph& env, const DAE::exp& e, bool impl,
                const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth = 0);
OptResult cevalWork1(const FCore::cache& cache, const FCore::graph& env, const DAE::exp& e, bool impl,
                     const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth, bool limitReached);
OptResult cevalWork2(const FCore::cache& cache, const FCore::graph& env, const DAE::exp& e, bool impl,
                     const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth);
// The values of the expressions in order, each at depth, state threaded.
std::optional<ListResult> cevalList(const FCore::cache& cache, const FCore::graph& env, const List<DAE::exp>& es,
                                    bool impl, const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth);

// ---- built-in functions --------------------------------------------------------
// A handler's result: no value when the call cannot be evaluated; a handler
// never fails otherwise.
struct BuiltinResult {
  FCore::cache cache;
  std::optional<Values::value> value;
  symbolTableOpt symbolTable;
};
using builtinHandler = BuiltinResult (*)(const FCore::cache&, const FCore::graph&, const List<DAE::exp>& args,
                                         bool impl, const symbolTableOpt&, const Absyn::msg&, std::int64_t depth);

// The dispatcher that calls and size expressions are offered first: size
// expressions go to the size hook, built-in calls to their handler, and a
// built-in without a value (no symbol table present) to the function-call hook.
OptResult cevalBuiltin(const FCore::cache& cache, const FCore::graph& env, const DAE::exp& e, bool impl,
                       const symbolTableOpt& st, const Absyn::msg& msg, std::int64_t depth);
// The handler of a built-in function's name (exact, case-sensitive; a fully
// qualified path has none).
std::optional<builtinHandler> cevalBuiltinHandler(const Absyn::path& name);

BuiltinResult cevalBuiltinDiv(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinMod(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinRem(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinSign(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinRooted(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                 const symbolTableOpt&, const Absyn::msg&, std::int64_t);
// Elementary functions of Reals and the rounding and conversion built-ins;
// integer() of NaN, an infinity or a Real outside the Integer range gives no
// value.
BuiltinResult cevalBuiltinAcos(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinAsin(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinAtan(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinAtan2(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinCos(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinCosh(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinExp(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinLog(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinLog10(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinAbs(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinCeil(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinFloor(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinInteger(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                  const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinIntegerEnumeration(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                             const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinBoolean(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                  const symbolTableOpt&, const Absyn::msg&, std::int64_t);
// fill and identity; the element count passes the array-element cap first.
// A negative fill size raises "ListZo.make"; a negative identity order gives
// no value.
BuiltinResult cevalBuiltinFill(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinIdentity(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                   const symbolTableOpt&, const Absyn::msg&, std::int64_t);
// max and min of one array (every scalar element) or of two scalars, and the
// largest Integer.
BuiltinResult cevalBuiltinMax(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinMin(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalIntegerMax(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
// cross of two 3-vectors and the diagonal matrix of a vector.
BuiltinResult cevalBuiltinCross(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinDiagonal(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                   const symbolTableOpt&, const Absyn::msg&, std::int64_t);
// print writes its text to standard output; promote adds a dimension of
// size 1 at a nesting depth (an impossible one raises "- Ceval.cevalBuiltinPromote2 failed").
BuiltinResult cevalBuiltinPrint(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinPromote(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                  const symbolTableOpt&, const Absyn::msg&, std::int64_t);
// cat(k, A1, ...): the arrays joined along dimension k.
BuiltinResult cevalBuiltinCat(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
// String(x, minimumLength, leftJustified[, significantDigits]) as static
// analysis elaborates it; the padding passes the array-element cap.
BuiltinResult cevalBuiltinString(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                 const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinSubstring(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                                    const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinSqrt(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinSin(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinSinh(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinTan(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                              const symbolTableOpt&, const Absyn::msg&, std::int64_t);
BuiltinResult cevalBuiltinTanh(const FCore::cache&, const FCore::graph&, const List<DAE::exp>&, bool,
                               const symbolTableOpt&, const Absyn::msg&, std::int64_t);

// ---- entry points -------------------------------------------------------------------
// The literal of a constant expression's value, or the expression demoted or
// simplified, as its properties and the "cevalEquation" flag decide. Never
// fails; raises " tuple non constant evaluation not implemented yet\n" for a
// parameter tuple with the flag off.
std::tuple<FCore::cache, DAE::exp, DAE::properties> cevalIfConstant(const FCore::cache& cache, const FCore::graph& env,
                                                                    const DAE::exp& e, const DAE::properties& prop,
                                                                    bool impl, const Absyn::info& info);
// cevalIfConstant of a range's bounds; the step is kept as it is.
std::pair<FCore::cache, DAE::exp> cevalRangeIfConstant(const FCore::cache& cache, const FCore::graph& env,
                                                       const DAE::exp& e, const DAE::properties& prop, bool impl,
                                                       const Absyn::info& info);
// One array value per row.
std::optional<std::pair<FCore::cache, List<Values::value>>> cevalMatrixElt(const FCore::cache& cache,
                                                                           const FCore::graph& env,
                                                                           const List<List<DAE::exp>>& rows, bool impl,
                                                                           const Absyn::msg& msg, std::int64_t depth);
// The value without any context (a new empty cache, the empty graph).
std::optional<Values::value> cevalSimple(const DAE::exp& e);

// Compares two scalar values under a relational operator: Integers and
// enumeration indices exactly, Reals as IEEE doubles (never an Integer with a
// Real), strings as unsigned bytes, false < true. Other pairs and operators
// raise the failure "Ceval.cevalRelation_dispatch: invalid relation\n".
bool cevalRelation_dispatch(const Values::value& a, const DAE::operator_& op, const Values::value& b);

// ---- hooks to the rest of the front end -------------------------------------
// Each is absent until the module that owns it registers; an absent hook gives
// no result.

// Component references (constants, parameters, function variables).
using CrefHook = std::function<std::optional<std::pair<FCore::cache, Values::value>>(
    const FCore::cache&, const FCore::graph&, const DAE::componentRef&, bool impl, const Absyn::msg&,
    std::int64_t depth)>;
// Size expressions, and built-in functions that have no handler here.
using ExpHook = std::function<OptResult(const FCore::cache&, const FCore::graph&, const DAE::exp&, bool impl,
                                        const symbolTableOpt&, const Absyn::msg&, std::int64_t depth)>;
// A call of a Modelica function with evaluated arguments (also a built-in
// call that no handler evaluates, during translation).
using CallHook =
    std::function<OptResult(const FCore::cache&, const FCore::graph&, const Absyn::path&, const List<Values::value>&,
                            bool impl, const symbolTableOpt&, const Absyn::msg&, std::int64_t depth)>;

struct Hooks {
  CrefHook cref;
  ExpHook size;
  ExpHook builtin;
  CallHook functionCall;
  // Only ever called with a symbol table present.
  ExpHook interactiveCall;
};
// Hides the iterators that enclosing reductions bind while it lives: the
// lookup and function-call hooks evaluate in scopes of their own.
class HookBarrier {
public:
  HookBarrier();
  ~HookBarrier();
  HookBarrier(const HookBarrier&) = delete;
  HookBarrier& operator=(const HookBarrier&) = delete;
};

// The registered hooks, by reference; resetHooks removes them (for tests).
Hooks& hooks();
void resetHooks();

}  // namespace Ceval
