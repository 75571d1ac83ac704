#pragma once
// AbsynUtil: operations on the abstract syntax. Paths and component
// references are built, taken apart, joined, stripped and tested; syntax
// values are classified; the component references of expressions are
// collected; classes, elements, annotations and source locations are merged
// and rebuilt. Every operation is pure and shares unchanged sub-values of its
// arguments with its result.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Util/List.h"

namespace SCode {
struct restriction;
}
namespace ClassInf {
struct state;
}

namespace AbsynUtil {

using Absyn::componentRef;
using Absyn::exp;
using Absyn::ident;
using Absyn::path;

// ---- paths ----------------------------------------------------------------
ident pathFirstIdent(const path& p);
ident pathLastIdent(const path& p);
std::int64_t pathLength(const path& p);
bool isPathIdentIgnoreFQ(const path& p);
bool isEmptyPath(const path& p);
path makeFullyQualified(const path& p);
path makeNotFullyQualified(const path& p);
path pathAppendIdent(const path& p, const ident& i);
path joinPaths(const path& p, const path& tail);
std::optional<path> pathStripFirst(const path& p);
std::optional<path> pathStripLast(const path& p);
path pathReplaceFirst(const path& p, const path& replacement);
path pathReplaceLast(const path& p, const path& replacement);
Absyn::within pathToWithin(const path& p);

// Fails (message 63 queued, then the failure "error") on the empty list.
path buildPathFromStringList(const List<std::string>& ids);
path buildPathFromString(const std::string& s);
std::optional<path> stringListPathReversed(const List<std::string>& ids);
std::string pathToStringWithoutLeadingDot(const path& p, const std::string& separator);
// The prefix comes first, the path second.
bool pathPrefixOf(const path& prefix, const path& p);
bool pathTruePrefixOf(const path& prefix, const path& p);
bool pathPrefixOfStripDollars(const path& prefix, const path& p);
bool pathSuffixOf(const path& suffix, const path& p);
std::optional<path> pathStripPrefix(const path& prefix, const path& p);
path pathStripPartialPrefix(const path& prefix, const path& p);
path joinWithinPath(const Absyn::within& w, const path& p);
std::optional<path> withinToPath(const Absyn::within& w);
path typeSpecPath(const Absyn::typeSpec& ts);

// ---- component references -------------------------------------------------
componentRef crefMakeFullyQualified(const componentRef& c);
componentRef crefMakeNotFullyQualified(const componentRef& c);
std::string crefToStringIgnoreSubscripts(const componentRef& c);
std::optional<path> crefToPath(const componentRef& c);
// Raises message 15198 for subscripts or wildcards.
path crefToPath_raise(const componentRef& c);
path crefToPathIgnoreSubscripts(const componentRef& c);
ident crefFirstIdent(const componentRef& c);
std::int64_t crefLength(const componentRef& c);
componentRef crefLast(const componentRef& c);
ident crefLastIdent(const componentRef& c);
List<Absyn::subscript> crefLastSubs(const componentRef& c);
std::pair<std::optional<componentRef>, componentRef> crefSplitLast(const componentRef& c);
std::optional<componentRef> crefStripLast(const componentRef& c);
componentRef crefStripLastSubs(const componentRef& c);
componentRef addSubscriptsLast(const componentRef& c, const List<Absyn::subscript>& subs);
List<Absyn::subscript> crefGetArraySubscripts(const componentRef& c);
std::optional<componentRef> crefReplaceFirstWithPath(const componentRef& c, const path& p);
componentRef pathToCref(const path& p);
componentRef pathToCrefWithSubs(const path& p, const List<Absyn::subscript>& subs);
std::optional<componentRef> joinCrefs(const componentRef& first, const componentRef& second);

// ---- predicates and source files ------------------------------------------
bool isEqModAvailable(const Absyn::eqMod& m);
bool isEmptyModification(const Absyn::modification& m);
bool isPartsClassDefinition(const Absyn::classDef& d);
bool isDerivedClassDefinition(const Absyn::classDef& d);
bool isEnumerationClassDefinition(const Absyn::classDef& d);
bool isClassExtendsClassDefinition(const Absyn::classDef& d);
bool isAlgorithmAssignmentItem(const Absyn::algorithmItem& i);
bool isComponentItemNamed(const ident& name, const Absyn::componentItem& ci);
bool isElementArgWithPath(const path& p, const Absyn::elementArg& a);
bool isPredefinedClass(const path& p);
bool isInputOrOutput(Absyn::direction d);
bool isCref(const exp& e);
bool isFunctionRestriction(const Absyn::restriction& r);
bool isPackageRestriction(const Absyn::restriction& r);
bool isInner(Absyn::innerOuter io);
bool isOnlyInner(Absyn::innerOuter io);
bool isInnerOuter(Absyn::innerOuter io);
bool isNotInnerOuter(Absyn::innerOuter io);
bool isOuter(Absyn::innerOuter io);
bool isOnlyOuter(Absyn::innerOuter io);
bool filenameIsPackageMo(const std::optional<std::string>& f);
bool fileInfoIsPackageMo(const std::optional<Absyn::fileInfo>& fi);
bool filenamesEqual(const std::optional<std::string>& a, const std::optional<std::string>& b);
bool filenamesEqualInInfo(const std::optional<Absyn::fileInfo>& a, const std::optional<Absyn::fileInfo>& b);
std::optional<std::string> filenameDirname(const std::optional<std::string>& f);
std::optional<std::string> filenameJoin(const List<std::optional<std::string>>& parts);
std::string fileInfoOptToFilename(const std::optional<Absyn::fileInfo>& fi, const std::string& def = "");
bool isReadOnly(const std::optional<Absyn::fileInfo>& fi);

// ---- expressions and collection of references -----------------------------
List<componentRef> getCrefFromExp(bool subs, bool funcNames, const exp& e);
List<componentRef> getCrefFromFarg(const Absyn::functionArgs& args, bool subs, bool funcNames);
List<componentRef> getCrefFromNarg(bool subs, bool funcNames, const Absyn::namedArg& n);
List<componentRef> getCrefsFromSubs(bool subs, bool funcNames, const List<Absyn::subscript>& s);
std::optional<exp> iteratorRange(const Absyn::forIterator& it);
std::optional<exp> iteratorGuard(const Absyn::forIterator& it);
std::optional<componentRef> expCref(const exp& e);
std::optional<ident> expCrefIdent(const exp& e);
std::optional<std::string> expCrefToString(const exp& e);
std::optional<path> expCrefToPath(const exp& e);
std::optional<std::int64_t> expInteger(const exp& e);
std::optional<std::string> expRealOrCoercionFromInteger(const exp& e);
std::optional<List<std::string>> expStringList(const List<exp>& es);
std::optional<exp> subscriptExpOpt(const Absyn::subscript& s);
bool isInitial(const exp& e);
bool opIsElementWise(Absyn::operator_ op);
std::pair<bool, List<exp>> getExpsFromArrayDim(const List<Absyn::subscript>& ad);
std::pair<bool, List<exp>> getExpsFromArrayDim_tail(const List<Absyn::subscript>& ad, const List<exp>& acc);
std::pair<bool, List<exp>> getExpsFromArrayDimOpt(const std::optional<List<Absyn::subscript>>& ad);
componentRef crefInsertSubscriptLstLst2(const componentRef& c, const List<List<Absyn::subscript>>& lists);
std::pair<exp, List<List<Absyn::subscript>>> crefInsertSubscriptLstLst(const exp& e,
                                                                       const List<List<Absyn::subscript>>& lists);
componentRef mapCrefParts(const std::function<componentRef(const componentRef&)>& g, const componentRef& c);
List<componentRef> removeCrefFromCrefs(const List<componentRef>& crefs, const componentRef& c);
exp canonIfExp(const exp& e);
std::string typeSpecPathString(const Absyn::typeSpec& ts);
std::optional<std::pair<path, path>> splitQualAndIdentPath(const path& p);
path pathOfList(const List<ident>& ids);
path stripInstanceFromPath(const path& p);
std::optional<path> extendScope(const std::optional<path>& scope, const ident& i);

// ---- classes, elements, annotations ---------------------------------------
List<Absyn::elementItem> getElementItemsInClassPart(const Absyn::classPart& part);
List<Absyn::elementItem> getElementItemsInClass(const Absyn::class_& c);
List<Absyn::element> getDefineUnitsInElements(const List<Absyn::elementItem>& items);
std::string elementSpecName(const Absyn::elementSpec& spec);
std::string restrString(const Absyn::restriction& r);
bool classModifierCheck(const path& p, const List<Absyn::elementArg>& args);
List<Absyn::elementArg> mergeAnnotations(const List<Absyn::elementArg>& first, const List<Absyn::elementArg>& second);
Absyn::class_ setClassFilename(const std::optional<Absyn::fileInfo>& fi, const Absyn::class_& c);
Absyn::elementItem buildClassElement(const Absyn::class_& c);
Absyn::info mergeInfo(const Absyn::info& first, const Absyn::info& second);
ClassInf::state classInf_start(const SCode::restriction& r, const path& p);

}  // namespace AbsynUtil
