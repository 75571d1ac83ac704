#include "Front/ConnectionGraph.h"

#include <algorithm>

#include "Util/OBuiltin.h"

namespace ConnectionGraph {

std::string canonical(parentTable& t, const std::string& ref) {
  std::string cur = ref;
  for (;;) {
    auto it = t.find(cur);
    if (it == t.end() || it->second == cur) return cur;
    std::string parent = it->second;
    auto git = t.find(parent);
    if (git == t.end() || git->second == parent) return parent;
    // Path halving: point at the grandparent; the representative is the same.
    it->second = git->second;
    cur = git->second;
  }
}

bool connectComponents(parentTable& t, const std::string& a, const std::string& b) {
  std::string ra = canonical(t, a);
  std::string rb = canonical(t, b);
  if (ra == rb) return false;
  t[ra] = rb;
  return true;
}

int ord(const potentialRoot& p1, const potentialRoot& p2) {
  double d = p1.priority - p2.priority;
  if (d > 0) return 1;
  if (d < 0) return -1;
  int c = p1.ref.compare(p2.ref);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

resultGraph findResultGraph(const graphLists& g) {
  resultGraph r;
  if (g.definiteRoots.empty() && g.potentialRoots.empty() && g.branches.empty() && g.connections.empty()) return r;
  parentTable t;
  for (const std::string& root : g.definiteRoots) t[root] = dummyRootName;
  for (const edge& b : g.branches) connectComponents(t, b.first, b.second);
  r.orderedPotentialRoots = g.potentialRoots;
  std::stable_sort(r.orderedPotentialRoots.begin(), r.orderedPotentialRoots.end(),
                   [](const potentialRoot& a, const potentialRoot& b) { return ord(a, b) < 0; });
  for (std::size_t k = g.connections.size(); k-- > 0;) {
    const edge& c = g.connections[k];
    (connectComponents(t, c.first, c.second) ? r.connected : r.broken).push_back(k);
  }
  std::vector<std::string> chosen;
  for (const potentialRoot& p : r.orderedPotentialRoots) {
    std::string pr = canonical(t, p.ref);
    std::string dr = canonical(t, dummyRootName);
    if (pr == dr) continue;
    t[pr] = dr;
    chosen.push_back(p.ref);
  }
  r.finalRoots.assign(chosen.rbegin(), chosen.rend());
  r.finalRoots.insert(r.finalRoots.end(), g.definiteRoots.begin(), g.definiteRoots.end());
  return r;
}

std::string printPotentialRootTuple(const potentialRoot& p) {
  return p.ref + "(" + OBuiltin::realString(p.priority) + ")";
}

std::string orderedPotentialRootsText(const std::vector<potentialRoot>& roots) {
  std::string s = "Ordered Potential Roots: ";
  for (std::size_t k = 0; k < roots.size(); ++k) s += (k ? ", " : "") + printPotentialRootTuple(roots[k]);
  return s;
}

std::unordered_map<std::string, std::int64_t> rootDistances(const std::vector<std::string>& finalRoots,
                                                            const std::vector<edge>& branches,
                                                            const std::vector<edge>& connections) {
  std::unordered_map<std::string, std::vector<std::string>> adjacent;
  for (const std::vector<edge>* es : {&branches, &connections})
    for (const edge& e : *es) {
      adjacent[e.first].push_back(e.second);
      adjacent[e.second].push_back(e.first);
    }
  std::unordered_map<std::string, std::int64_t> dist;
  std::vector<std::string> level = finalRoots, next;
  for (std::int64_t d = 0; !level.empty(); ++d) {
    for (const std::string& ref : level) {
      if (dist.count(ref)) continue;
      dist.emplace(ref, d);
      auto it = adjacent.find(ref);
      if (it != adjacent.end()) next.insert(next.end(), it->second.begin(), it->second.end());
    }
    level.swap(next);
    next.clear();
  }
  return dist;
}

bool getRooted(const std::string& a, const std::string& b,
               const std::unordered_map<std::string, std::int64_t>& distances) {
  auto ia = distances.find(a);
  auto ib = distances.find(b);
  if (ia == distances.end() || ib == distances.end()) return true;
  return ia->second < ib->second;
}

std::optional<std::string> getEdge(const std::string& ref, const std::vector<edge>& edges) {
  for (const edge& e : edges) {
    if (ref == e.first) return e.second;
    if (ref == e.second) return e.first;
  }
  return std::nullopt;
}

}  // namespace ConnectionGraph
