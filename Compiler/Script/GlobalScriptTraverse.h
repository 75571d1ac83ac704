#pragma once
// GlobalScriptTraverse: a pre-order walk over every class of a program, local
// classes included. A visitor sees each class with the path of the class
// that encloses it and keeps, replaces or rejects it, threading an argument of
// its own. Unchanged parts of the program are returned as the very values
// given; a rejected class survives only while something inside it does.
//
// A visitor has the shape
//   std::optional<std::tuple<Absyn::class_, std::optional<Absyn::path>, A>>
//   visit(const std::tuple<Absyn::class_, std::optional<Absyn::path>, A>&)
// (the path of a present result is ignored).

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "Front/Absyn.h"
#include "Front/AbsynTraverse.h"
#include "Script/GlobalScript.h"
#include "Util/List.h"

namespace GlobalScriptTraverse {

using OptPath = std::optional<Absyn::path>;

bool eltHasLocalClass(const Absyn::elementItem& item);
bool partHasLocalClass(const Absyn::classPart& part);
bool classHasLocalClasses(const Absyn::class_& c);

// The walk works on a visitor without argument; the templates below keep the
// caller's argument and let the walk save and restore it (the argument
// changes made inside a dropped class are discarded).
struct Walker {
  std::function<std::optional<Absyn::class_>(const Absyn::class_&, const OptPath&)> visit;
  std::function<std::shared_ptr<void>()> save;
  std::function<void(const std::shared_ptr<void>&)> restore;
  bool visitProtected = true;
};

namespace Core {
Absyn::program classes(const Absyn::program& p, const OptPath& path, const Walker& w);
List<Absyn::class_> classList(const List<Absyn::class_>& cs, const OptPath& path, const Walker& w);
// Returns the class and the path of its own scope (the given path when the
// class is not walked).
std::pair<Absyn::class_, OptPath> innerClass(const Absyn::class_& c, const OptPath& path, const Walker& w);
List<Absyn::classPart> parts(const List<Absyn::classPart>& ps, const OptPath& scope, const Walker& w);
List<Absyn::elementItem> items(const List<Absyn::elementItem>& its, const OptPath& scope, const Walker& w);
// Absent when the declared class was rejected and nothing inside it survives.
std::optional<Absyn::elementSpec> elementSpec_(const Absyn::elementSpec& spec, const OptPath& scope, const Walker& w);
// The scope of a class named `name` inside `path`.
OptPath scopeOf(const Absyn::ident& name, const OptPath& path);
}  // namespace Core

template <class A, class V>
Walker makeWalker(V& visit, A& arg, bool visitProtected) {
  Walker w;
  w.visit = [&visit, &arg](const Absyn::class_& c, const OptPath& p) -> std::optional<Absyn::class_> {
    auto r = visit(std::make_tuple(c, p, arg));
    if (!r) return std::nullopt;
    arg = std::get<2>(*r);
    return std::get<0>(*r);
  };
  w.save = [&arg] { return std::static_pointer_cast<void>(std::make_shared<A>(arg)); };
  w.restore = [&arg](const std::shared_ptr<void>& s) { arg = *std::static_pointer_cast<A>(s); };
  w.visitProtected = visitProtected;
  return w;
}

template <class A, class V>
std::tuple<Absyn::program, OptPath, A> traverseClasses(const Absyn::program& p, const OptPath& path, V&& visit, A arg,
                                                       bool visitProtected) {
  Walker w = makeWalker(visit, arg, visitProtected);
  Absyn::program r = Core::classes(p, path, w);
  return {std::move(r), path, std::move(arg)};
}

template <class A, class V>
std::tuple<List<Absyn::class_>, OptPath, A> traverseClasses2(const List<Absyn::class_>& cs, const OptPath& path,
                                                             V&& visit, A arg, bool visitProtected) {
  Walker w = makeWalker(visit, arg, visitProtected);
  List<Absyn::class_> r = Core::classList(cs, path, w);
  return {std::move(r), path, std::move(arg)};
}

template <class A, class V>
std::tuple<Absyn::class_, OptPath, A> traverseInnerClass(const Absyn::class_& c, const OptPath& path, V&& visit, A arg,
                                                         bool visitProtected) {
  Walker w = makeWalker(visit, arg, visitProtected);
  auto [r, scope] = Core::innerClass(c, path, w);
  return {std::move(r), std::move(scope), std::move(arg)};
}

template <class A, class V>
std::tuple<List<Absyn::classPart>, OptPath, A> traverseInnerClassParts(const List<Absyn::classPart>& ps,
                                                                       const OptPath& path, V&& visit, A arg,
                                                                       bool visitProtected) {
  Walker w = makeWalker(visit, arg, visitProtected);
  List<Absyn::classPart> r = Core::parts(ps, path, w);
  return {std::move(r), path, std::move(arg)};
}

template <class A, class V>
std::tuple<List<Absyn::classPart>, OptPath, A> traverseInnerClassPartsWithProtected(const List<Absyn::classPart>& ps,
                                                                                    const OptPath& path, V&& visit,
                                                                                    A arg) {
  return traverseInnerClassParts(ps, path, visit, std::move(arg), true);
}

template <class A, class V>
std::tuple<List<Absyn::classPart>, OptPath, A> traverseInnerClassPartsWithoutProtected(const List<Absyn::classPart>& ps,
                                                                                       const OptPath& path, V&& visit,
                                                                                       A arg) {
  return traverseInnerClassParts(ps, path, visit, std::move(arg), false);
}

// The sections of the class named `name`, walked in that class's scope.
template <class A, class V>
std::tuple<List<Absyn::classPart>, OptPath, A> traverseInnerClassMakePath(const List<Absyn::classPart>& ps,
                                                                          const OptPath& path, V&& visit, A arg,
                                                                          bool visitProtected,
                                                                          const Absyn::ident& name) {
  return traverseInnerClassParts(ps, Core::scopeOf(name, path), visit, std::move(arg), visitProtected);
}

template <class A, class V>
std::tuple<List<Absyn::elementItem>, OptPath, A> traverseInnerClassElements(const List<Absyn::elementItem>& its,
                                                                            const OptPath& path, V&& visit, A arg,
                                                                            bool visitProtected) {
  Walker w = makeWalker(visit, arg, visitProtected);
  List<Absyn::elementItem> r = Core::items(its, path, w);
  return {std::move(r), path, std::move(arg)};
}

template <class A, class V>
std::optional<std::tuple<Absyn::elementSpec, OptPath, A>> traverseInnerClassElementspec(const Absyn::elementSpec& spec,
                                                                                        const OptPath& path, V&& visit,
                                                                                        A arg, bool visitProtected) {
  Walker w = makeWalker(visit, arg, visitProtected);
  auto r = Core::elementSpec_(spec, path, w);
  if (!r) return std::nullopt;
  return std::make_tuple(std::move(*r), path, std::move(arg));
}

// Script statements, through the bidirectional expression traversal.
template <class A, class En, class Ex>
std::pair<GlobalScript::statement, A> traverseStatementBidir(const GlobalScript::statement& s, En&& enter, Ex&& exit,
                                                             A arg) {
  if (auto* a = s.get<GlobalScript::IALGORITHM>()) {
    auto [item, r] = AbsynTraverse::traverseAlgorithmItemBidir(a->algItem, enter, exit, std::move(arg));
    return {GlobalScript::IALGORITHM{std::move(item)}, std::move(r)};
  }
  auto [e, r] = AbsynTraverse::traverseExpBidir(s.as<GlobalScript::IEXP>().exp, enter, exit, std::move(arg));
  return {GlobalScript::IEXP{std::move(e)}, std::move(r)};
}

template <class A, class En, class Ex>
std::pair<GlobalScript::statements, A> traverseStatementsBidir(const GlobalScript::statements& ss, En&& enter,
                                                               Ex&& exit, A arg) {
  typename List<GlobalScript::statement>::Builder b;
  for (const GlobalScript::statement& s : ss.statementList) {
    auto r = traverseStatementBidir(s, enter, exit, std::move(arg));
    b.push_back(std::move(r.first));
    arg = std::move(r.second);
  }
  return {GlobalScript::statements{b.finish(), ss.suppressResult}, std::move(arg)};
}

}  // namespace GlobalScriptTraverse
