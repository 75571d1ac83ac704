#pragma once
// AbsynTool: finding classes of a loaded program and editing the sections of
// a class (elements, components, constrainedby clauses, connect equations).
// The model-editing commands find a class, take its sections, edit them here
// and put them back with setClassPartsInClass. All operations are pure.

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "Front/Absyn.h"
#include "Util/List.h"

namespace AbsynTool {

using Absyn::class_;
using Absyn::classPart;
using Absyn::componentItem;
using Absyn::componentRef;
using Absyn::element;
using Absyn::elementItem;
using Absyn::equationItem;
using Absyn::ident;
using Absyn::path;
using Absyn::program;

using Parts = List<classPart>;

// ---- lookup -----------------------------------------------------------------
Parts getClassPartsInClass(const class_& c);

template <class T>
using ItemFn = std::function<std::optional<T>(const elementItem&)>;

// The present results of f over the items of the element sections, in order.
template <class T>
List<T> extractAndMapElementItemsInParts(const ItemFn<T>& f, const Parts& parts);
template <class T>
List<T> extractAndMapPublicElementItemsInParts(const ItemFn<T>& f, const Parts& parts);
template <class T>
List<T> extractAndMapProtectedElementItemsInParts(const ItemFn<T>& f, const Parts& parts);

std::optional<class_> getClass(const elementItem& item);
std::optional<class_> getClassNamed(const ident& name, const elementItem& item);
std::optional<class_> getReplaceableClass(const elementItem& item);
std::optional<class_> getReplaceableClassNamed(const ident& name, const elementItem& item);
std::optional<class_> getInnerOrOuterClass(const elementItem& item);
std::optional<class_> getInnerOrOuterClassNamed(const ident& name, const elementItem& item);
std::optional<element> getClassElementNamed(const ident& name, const elementItem& item);

std::optional<class_> getClassFromParts(const ident& name, const Parts& parts);
std::optional<class_> getClassFromProtectedParts(const ident& name, const Parts& parts);
std::optional<class_> getReplaceableClassFromParts(const ident& name, const Parts& parts);
std::optional<class_> getInnerOrOuterClassFromParts(const ident& name, const Parts& parts);
std::optional<element> getElementWithClassFromParts(const ident& name, const Parts& parts);

List<path> getClassNamesFromProtectedParts(const Parts& parts);
List<path> getReplaceableClassNamesFromParts(const Parts& parts);
List<path> getInnerOrOuterClassNamesFromParts(const Parts& parts);

std::optional<class_> getClassInProgram(const program& p, const ident& name);
std::optional<class_> getPathedClassInProgram(const program& p, const path& cpath);
std::optional<class_> getPathedClassInProgramRespectWithin(const path& cpath, const program& p);
std::optional<element> getPathedClassElementInProgram(const path& cpath, const program& p);
std::optional<std::pair<path, class_>> getPathedEnclosingClassInProgram(const path& cpath, const program& p);

// ---- element and component editing -------------------------------------------
std::optional<class_> setClassPartsInClass(const class_& c, const Parts& parts);

using ItemEdit = std::function<std::optional<elementItem>(const elementItem&)>;
Parts mapElementItemsInParts(const ItemEdit& f, const Parts& parts);

std::optional<element> getComponentElement(const elementItem& item);
std::optional<element> getComponentElementWithComponentItemNamed(const ident& name, const elementItem& item);
std::optional<List<componentItem>> getComponentItemList(const elementItem& item);
std::optional<componentItem> getComponentItemNamed(const ident& name, const elementItem& item);
std::optional<Absyn::elementSpec> getExtendsElementSpec(const elementItem& item);

std::optional<element> getElementWithComponentItemFromParts(const ident& name, const Parts& parts);
std::optional<element> getPublicElementWithComponentItemFromParts(const ident& name, const Parts& parts);
std::optional<element> getProtectedElementWithComponentItemFromParts(const ident& name, const Parts& parts);
std::optional<componentItem> getComponentItemFromParts(const ident& name, const Parts& parts);

std::optional<elementItem> removeElementWithClassNamed(const ident& name, const elementItem& item);
std::optional<elementItem> replaceElementWithClassNamed(const ident& name, const element& e, const elementItem& item);
std::optional<elementItem> emptyElementWithClassNamed(const ident& name, const elementItem& item);
std::optional<elementItem> removeElementWithComponentItemNamed(const ident& name, const elementItem& item);
std::optional<elementItem> replaceElementWithComponentNamed(const ident& name, const element& e,
                                                            const elementItem& item);
std::optional<elementItem> replaceComponentItemInElement(const ident& name, const componentItem& ci,
                                                         const elementItem& item);
componentItem replaceComponentItem(const ident& name, const componentItem& newItem, const componentItem& item);

Parts removeClassElementFromParts(const ident& name, const Parts& parts);
Parts replaceClassElementInParts(const ident& name, const element& e, const Parts& parts);
Parts emptyClassElementInParts(const ident& name, const Parts& parts);
Parts replaceComponentElementInParts(const ident& name, const element& e, const Parts& parts);
Parts replaceComponentItemInParts(const ident& name, const componentItem& ci, const Parts& parts);

// ---- equations and algorithms ------------------------------------------------
std::optional<equationItem> getEquationItem(const equationItem& item);
std::optional<equationItem> getConnectEquationItem(const equationItem& item);
std::optional<equationItem> getConnectEquationItemCr1Cr2(const componentRef& c1, const componentRef& c2,
                                                         const equationItem& item);
std::optional<Absyn::equation> getEquation(const equationItem& item);
std::optional<Absyn::equation> getWhenEquation(const equationItem& item);
std::optional<Absyn::algorithmItem> getAssignmentItem(const Absyn::algorithmItem& item);

std::optional<equationItem> removeConnectEquationNamed(const componentRef& c1, const componentRef& c2,
                                                       const equationItem& item);
std::optional<equationItem> replaceConnectEquationNamed(const componentRef& c1, const componentRef& c2,
                                                        const equationItem& newItem, const equationItem& item);

using EquationEdit = std::function<std::optional<equationItem>(const equationItem&)>;
Parts mapEquationItemsInParts(const EquationEdit& f, const Parts& parts);
Parts removeConnectEquationItemInParts(const componentRef& c1, const componentRef& c2, const Parts& parts);
Parts replaceConnectEquationItemInParts(const componentRef& c1, const componentRef& c2, const equationItem& newItem,
                                        const Parts& parts);

template <class T>
using EquationFn = std::function<std::optional<T>(const equationItem&)>;
template <class T>
using AlgorithmFn = std::function<std::optional<T>(const Absyn::algorithmItem&)>;
template <class T>
List<T> extractAndMapEquationItemsInParts(const EquationFn<T>& f, const Parts& parts);
template <class T>
List<T> extractAndMapEquationItemsInEquationParts(const EquationFn<T>& f, const Parts& parts);
template <class T>
List<T> extractAndMapAlgorithmItemsInParts(const AlgorithmFn<T>& f, const Parts& parts);
template <class T>
List<T> extractAndMapAlgorithmItemsInAlgorithmParts(const AlgorithmFn<T>& f, const Parts& parts);

List<equationItem> getConnectEquationItemsFromParts(const Parts& parts);
std::optional<equationItem> getConnectEquationItemFromParts(const componentRef& c1, const componentRef& c2,
                                                            const Parts& parts);

// ---- splitting declarations and constrainedby clauses -------------------------
// (the item, its index or -1, the accumulator followed by the other items)
std::tuple<std::optional<componentItem>, std::int64_t, List<componentItem>> takeComponentItem(
    const ident& name, const List<componentItem>& items, const List<componentItem>& acc);
List<elementItem> breakoutComponentItemInEltItems(const ident& name, const List<elementItem>& items);
Parts breakoutComponentItemInParts(const ident& name, const Parts& parts);
elementItem setConstrainedByTypeInElementWithComponentItemNamed(const ident& name, const path& typePath,
                                                                bool dropModifiers, const elementItem& item);
elementItem removeConstrainedByTypeInElementWithComponentItemNamed(const ident& name, const elementItem& item);
Parts setConstrainedByTypeInComponentItemFromParts(const ident& name, const path& typePath, bool dropModifiers,
                                                   const Parts& parts);
Parts removeConstrainedByTypeInComponentItemFromParts(const ident& name, const Parts& parts);
Parts removeComponentItemFromParts(const ident& name, const Parts& parts);

// ---- template definitions ------------------------------------------------------

namespace Detail {
enum class Sections {
  ElementAll,
  ElementPublic,
  ElementProtected,
  EquationAll,
  EquationOnly,
  AlgorithmAll,
  AlgorithmOnly
};
// The item lists of the selected sections, in order (element, equation or
// algorithm item lists as the selection says).
std::vector<List<elementItem>> elementLists(const Parts& parts, Sections s);
std::vector<List<equationItem>> equationLists(const Parts& parts, Sections s);
std::vector<List<Absyn::algorithmItem>> algorithmLists(const Parts& parts, Sections s);

template <class T, class Item, class F>
List<T> collect(const std::vector<List<Item>>& lists, const F& f) {
  typename List<T>::Builder b;
  for (const List<Item>& l : lists)
    for (const Item& i : l)
      if (auto r = f(i)) b.push_back(std::move(*r));
  return b.finish();
}
}  // namespace Detail

template <class T>
List<T> extractAndMapElementItemsInParts(const ItemFn<T>& f, const Parts& parts) {
  return Detail::collect<T>(Detail::elementLists(parts, Detail::Sections::ElementAll), f);
}
template <class T>
List<T> extractAndMapPublicElementItemsInParts(const ItemFn<T>& f, const Parts& parts) {
  return Detail::collect<T>(Detail::elementLists(parts, Detail::Sections::ElementPublic), f);
}
template <class T>
List<T> extractAndMapProtectedElementItemsInParts(const ItemFn<T>& f, const Parts& parts) {
  return Detail::collect<T>(Detail::elementLists(parts, Detail::Sections::ElementProtected), f);
}
template <class T>
List<T> extractAndMapEquationItemsInParts(const EquationFn<T>& f, const Parts& parts) {
  return Detail::collect<T>(Detail::equationLists(parts, Detail::Sections::EquationAll), f);
}
template <class T>
List<T> extractAndMapEquationItemsInEquationParts(const EquationFn<T>& f, const Parts& parts) {
  return Detail::collect<T>(Detail::equationLists(parts, Detail::Sections::EquationOnly), f);
}
template <class T>
List<T> extractAndMapAlgorithmItemsInParts(const AlgorithmFn<T>& f, const Parts& parts) {
  return Detail::collect<T>(Detail::algorithmLists(parts, Detail::Sections::AlgorithmAll), f);
}
template <class T>
List<T> extractAndMapAlgorithmItemsInAlgorithmParts(const AlgorithmFn<T>& f, const Parts& parts) {
  return Detail::collect<T>(Detail::algorithmLists(parts, Detail::Sections::AlgorithmOnly), f);
}

}  // namespace AbsynTool
