#pragma once
// PrefixUtil: qualifying names with the instance prefix: references, paths
// and whole flat expressions (their subscripts, dimensions, types, reduction
// iterators and clocks), with references to outer components redirected to
// their inner components.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Front/DAE.h"
#include "Front/FCore.h"
#include "Front/InnerOuter.h"
#include "Front/Prefix.h"

namespace PrefixUtil {

using cache = FCore::cache;
using graph = FCore::graph;
using ih = InnerOuter::instHierarchy;

// ---- references and paths ----------------------------------------------------------------
std::optional<std::pair<cache, DAE::componentRef>> prefixToCref2(const cache& c, const graph& g, const ih& h,
                                                                 const Prefix::prefix& pre,
                                                                 const std::optional<DAE::componentRef>& cr);
std::optional<std::pair<cache, DAE::componentRef>> prefixCref(const cache& c, const graph& g, const ih& h,
                                                              const Prefix::prefix& pre, const DAE::componentRef& cr);
std::optional<DAE::componentRef> prefixToCref(const Prefix::prefix& pre);
std::optional<DAE::componentRef> prefixCrefNoContext(const Prefix::prefix& pre, const DAE::componentRef& cr);
std::optional<DAE::componentRef> prefixToCrefOpt2(const Prefix::prefix& pre,
                                                  const std::optional<DAE::componentRef>& cr);
std::optional<DAE::componentRef> prefixToCrefOpt(const Prefix::prefix& pre);
Absyn::path prefixPath(const Absyn::path& p, const Prefix::prefix& pre);
std::optional<DAE::componentRef> prefixFirstCref(const Prefix::prefix& pre);
Prefix::prefix prefixStripLast(const Prefix::prefix& pre);
Prefix::componentPrefix compPreStripLast(const Prefix::componentPrefix& cp);
std::string printPrefixStr(const Prefix::prefix& pre);
std::string printPrefixStr2(const Prefix::prefix& pre);
std::string printPrefixStr3(const Prefix::prefix& pre);
std::string printPrefixStrIgnoreNoPre(const Prefix::prefix& pre);

// ---- expressions -------------------------------------------------------------------------------
// The iterator test: true for an iterator of the graph's scope, false for
// another element of it, nothing when the name is not found there.
using isIteratorFn =
    std::function<std::pair<std::optional<bool>, cache>(const cache&, const graph&, const DAE::componentRef&)>;
// Installs the test (start-up); until then every reference fails.
void setIsIterator(isIteratorFn f);

std::pair<cache, DAE::exp> prefixExp(const cache& c, const graph& g, const ih& h, const DAE::exp& e,
                                     const Prefix::prefix& pre);
std::pair<cache, List<DAE::exp>> prefixExpList(const cache& c, const graph& g, const ih& h, const List<DAE::exp>& es,
                                               const Prefix::prefix& pre);
std::optional<std::pair<cache, DAE::exp>> prefixExpCref(const cache& c, const graph& g, const ih& h, const DAE::exp& e,
                                                        const Prefix::prefix& pre);
std::optional<std::pair<cache, DAE::exp>> prefixExpCref2(const cache& c, const graph& g, const ih& h,
                                                         const std::optional<bool>& isIter, const DAE::exp& e,
                                                         const Prefix::prefix& pre);
std::pair<cache, DAE::type_> prefixExpressionsInType(const cache& c, const graph& g, const ih& h,
                                                     const Prefix::prefix& pre, const DAE::type_& ty);
std::pair<cache, DAE::dimension> prefixDimension(const cache& c, const graph& g, const ih& h, const Prefix::prefix& pre,
                                                 const DAE::dimension& d);
std::pair<cache, List<DAE::dimension>> prefixDimensions(const cache& c, const graph& g, const ih& h,
                                                        const Prefix::prefix& pre, const List<DAE::dimension>& ds);
std::pair<cache, List<DAE::reductionIterator>> prefixIterators(const cache& c, const graph& g, const ih& h,
                                                               const List<DAE::reductionIterator>& its,
                                                               const Prefix::prefix& pre);
std::pair<cache, DAE::clockKind> prefixClockKind(const cache& c, const graph& g, const ih& h, const DAE::clockKind& k,
                                                 const Prefix::prefix& pre);
std::pair<cache, DAE::subscript> prefixSubscript(const cache& c, const graph& g, const ih& h, const Prefix::prefix& pre,
                                                 const DAE::subscript& s);
std::pair<cache, List<DAE::subscript>> prefixSubscripts(const cache& c, const graph& g, const ih& h,
                                                        const Prefix::prefix& pre, const List<DAE::subscript>& ss);
std::pair<cache, DAE::componentRef> prefixSubscriptsInCref(const cache& c, const graph& g, const ih& h,
                                                           const Prefix::prefix& pre, const DAE::componentRef& cr);
std::pair<cache, DAE::componentRef> prefixSubscriptsInCrefWork(const cache& c, const graph& g, const ih& h,
                                                               const Prefix::prefix& pre, const DAE::componentRef& cr,
                                                               List<DAE::componentRef> acc);

// ---- inner and outer ------------------------------------------------------------------------
std::optional<DAE::componentRef> prefixOuterCrefWithTheInnerPrefix(const ih& h, const DAE::componentRef& cr,
                                                                   const Prefix::prefix& pre);
std::optional<InnerOuter::OUTER> searchForInnerPrefix(const DAE::componentRef& full,
                                                      const InnerOuter::outerPrefixes& ops);
DAE::componentRef changeOuterReferenceToInnerReference(const DAE::componentRef& full, const DAE::componentRef& outer,
                                                       const DAE::componentRef& inner);

}  // namespace PrefixUtil
