#include "Front/ConnectionGraphRecord.h"

#include <unordered_map>
#include <vector>

#include "Back/MListOld.h"
#include "Front/ConnectionGraph.h"
#include "Front/DAEDump.h"
#include "Util/Derived.h"
#include "Util/Flags.h"
#include "Util/MDebug.h"
#include "Util/Numbers.h"

namespace ConnectionGraph {

namespace {

std::string crefStr(const DAE::componentRef& c) { return DAEDump::printComponentRefStr(c); }

template <class T>
bool same(const T& a, const T& b) {
  return Derived::equal(a, b);
}

bool sameConnection(const connection& a, const connection& b) {
  return same(std::get<0>(a), std::get<0>(b)) && same(std::get<1>(a), std::get<1>(b)) &&
         same(std::get<2>(a), std::get<2>(b));
}

template <class T, class E>
List<T> unite(const List<T>& a, const List<T>& b, E eq) {
  return MListOld::unionOnTrue(a, b, eq);
}

}  // namespace

const graph& emptyGraph() {
  static const graph g{true, {}, {}, {}, {}, {}};
  return g;
}

const graph& noUpdateEmptyGraph() {
  static const graph g{false, {}, {}, {}, {}, {}};
  return g;
}

bool isEmpty(const graph& g) {
  return g.definiteRoots.empty() && g.potentialRoots.empty() && g.uniqueRoots.empty() && g.branches.empty() &&
         g.connections.empty();
}

graph addDefiniteRoot(const graph& g, const DAE::componentRef& root) {
  graph out = g;
  out.definiteRoots = List<definiteRoot>::cons(root, g.definiteRoots);
  return out;
}

graph addPotentialRoot(const graph& g, const DAE::componentRef& root, double priority) {
  MDebug::fprintln(Flags::CGRAPH, Lazy<std::string>([&] {
                     return "- ConnectionGraph.addPotentialRoot(" + crefStr(root) + ", " +
                            Numbers::realString(priority) + ")";
                   }));
  graph out = g;
  out.potentialRoots = List<potentialRootEntry>::cons({root, priority}, g.potentialRoots);
  return out;
}

graph addUniqueRoots(const graph& g, const DAE::exp& roots, const DAE::exp& message) {
  auto add = [&](graph out, const DAE::componentRef& r) {
    MDebug::fprintln(Flags::CGRAPH, Lazy<std::string>([&] {
                       return "- ConnectionGraph.addUniqueRoots(" + crefStr(r) + ", " + DAEDump::printExpStr(message) +
                              ")";
                     }));
    out.uniqueRoots = List<uniqueRoot>::cons({r, message}, out.uniqueRoots);
    return out;
  };
  if (const auto* c = roots.get<DAE::CREF>()) return add(g, c->componentRef);
  graph out = g;
  if (const auto* a = roots.get<DAE::ARRAY>())
    for (const DAE::exp& e : a->array) {
      const auto* c = e.get<DAE::CREF>();
      if (!c) break;  // this element and the ones after it are ignored
      out = add(out, c->componentRef);
    }
  return out;
}

graph addBranch(const graph& g, const DAE::componentRef& a, const DAE::componentRef& b) {
  graph out = g;
  out.branches = List<branchEntry>::cons({a, b}, g.branches);
  return out;
}

graph addConnection(const graph& g, const DAE::componentRef& a, const DAE::componentRef& b,
                    const List<DAE::element>& breakElements) {
  MDebug::fprintln(Flags::CGRAPH, Lazy<std::string>([&] {
                     return "- ConnectionGraph.addConnection(" + crefStr(a) + ", " + crefStr(b) + ")";
                   }));
  graph out = g;
  out.connections = List<connection>::cons({a, b, breakElements}, g.connections);
  return out;
}

graph merge(const graph& first, const graph& second) {
  if (isEmpty(second)) return first;
  if (isEmpty(first)) return second;
  if (first.updateGraph == second.updateGraph && same(first.definiteRoots, second.definiteRoots) &&
      same(first.potentialRoots, second.potentialRoots) && same(first.uniqueRoots, second.uniqueRoots) &&
      same(first.branches, second.branches) && first.connections.size() == second.connections.size() && [&] {
        auto b = second.connections.begin();
        for (const connection& c : first.connections) {
          if (!sameConnection(c, *b)) return false;
          ++b;
        }
        return true;
      }())
    return first;
  MDebug::fprintln(Flags::CGRAPH, Lazy<std::string>([] { return std::string("- ConnectionGraph.merge()"); }));
  graph out;
  out.updateGraph = first.updateGraph || second.updateGraph;
  out.definiteRoots = unite(first.definiteRoots, second.definiteRoots, same<definiteRoot>);
  out.potentialRoots = unite(first.potentialRoots, second.potentialRoots, same<potentialRootEntry>);
  out.uniqueRoots = unite(first.uniqueRoots, second.uniqueRoots, same<uniqueRoot>);
  out.branches = unite(first.branches, second.branches, same<branchEntry>);
  out.connections = unite(first.connections, second.connections, sameConnection);
  return out;
}

const List<definiteRoot>& getDefiniteRoots(const graph& g) { return g.definiteRoots; }
const List<potentialRootEntry>& getPotentialRoots(const graph& g) { return g.potentialRoots; }
const List<uniqueRoot>& getUniqueRoots(const graph& g) { return g.uniqueRoots; }
const List<branchEntry>& getBranches(const graph& g) { return g.branches; }
const List<connection>& getConnections(const graph& g) { return g.connections; }

std::string show(const graph& g) {
  std::string s = "updateGraph = " + std::string(g.updateGraph ? "true" : "false") + "\n";
  s += "definiteRoots = \n";
  for (const auto& r : g.definiteRoots) s += "  " + crefStr(r) + "\n";
  s += "potentialRoots = \n";
  for (const auto& [r, p] : g.potentialRoots) s += "  (" + crefStr(r) + ", " + Numbers::realString(p) + ")\n";
  s += "uniqueRoots = \n";
  for (const auto& [r, m] : g.uniqueRoots) s += "  (" + crefStr(r) + ", " + DAEDump::printExpStr(m) + ")\n";
  s += "branches = \n";
  for (const auto& [a, b] : g.branches) s += "  (" + crefStr(a) + ", " + crefStr(b) + ")\n";
  s += "connections = \n";
  for (const auto& c : g.connections) s += "  (" + crefStr(std::get<0>(c)) + ", " + crefStr(std::get<1>(c)) + ")\n";
  return s;
}

std::string summary(const graph& g) {
  return "Summary: \n\tNr Roots:           " + std::to_string(g.definiteRoots.size()) +
         "\n\tNr Potential Roots: " + std::to_string(g.potentialRoots.size()) +
         "\n\tNr Unique Roots:    " + std::to_string(g.uniqueRoots.size()) +
         "\n\tNr Branches:        " + std::to_string(g.branches.size()) +
         "\n\tNr Connections:     " + std::to_string(g.connections.size());
}

loopResult findResultGraph(const graph& g, const std::string& modelName) {
  (void)modelName;
  loopResult out;
  if (isEmpty(g)) return out;
  // The loop breaking identifies references by their text.
  std::unordered_map<std::string, DAE::componentRef> byText;
  auto text = [&](const DAE::componentRef& c) {
    std::string t = crefStr(c);
    byText.emplace(t, c);
    return t;
  };
  graphLists lists;
  for (const auto& r : g.definiteRoots) lists.definiteRoots.push_back(text(r));
  for (const auto& [r, p] : g.potentialRoots) lists.potentialRoots.push_back({text(r), p});
  for (const auto& [a, b] : g.branches) lists.branches.push_back({text(a), text(b)});
  std::vector<connection> conns = g.connections.toVector();
  for (const auto& c : conns) lists.connections.push_back({text(std::get<0>(c)), text(std::get<1>(c))});
  resultGraph r = ConnectionGraph::findResultGraph(lists);
  MDebug::fprintln(Flags::CGRAPH,
                   Lazy<std::string>([&] { return orderedPotentialRootsText(r.orderedPotentialRoots); }));
  List<DAE::componentRef>::Builder roots;
  for (const std::string& t : r.finalRoots) roots.push_back(byText.at(t));
  List<connection>::Builder connected, broken;
  for (std::size_t k : r.connected) connected.push_back(conns[k]);
  for (std::size_t k : r.broken) broken.push_back(conns[k]);
  out.finalRoots = roots.finish();
  out.connected = connected.finish();
  out.broken = broken.finish();
  return out;
}

std::tuple<DAE::dAElist, List<connection>, List<connection>> handleOverconstrainedConnections(
    const evaluateFn& evaluate, const graph& g, const std::string& modelName, const DAE::dAElist& dae) {
  if (isEmpty(g)) return {dae, {}, {}};
  MDebug::fprintln(Flags::CGRAPH, Lazy<std::string>([&] { return summary(g); }));
  loopResult r = findResultGraph(g, modelName);
  return {DAE::dAElist{evaluate(r.finalRoots, g, dae.elementLst)}, r.connected, r.broken};
}

}  // namespace ConnectionGraph
