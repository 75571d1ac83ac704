#pragma once
// ConnectionGraph: breaking the loops of overconstrained connections into a
// spanning forest. References are identified by their text (identifiers and
// subscripts, as equality of references ignores their types); the record of
// roots, branches and connections that instantiation collects hands its
// references over as texts.
//
// Every definite root and every chosen potential root is joined to a dummy
// root, so "attached to the dummy root" means "in a tree that has a root".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ConnectionGraph {

inline const std::string dummyRootName = "__DUMMY_ROOT";

struct edge {
  std::string first;
  std::string second;
};
struct potentialRoot {
  std::string ref;
  double priority = 0.0;
};

// What loop breaking reads. Lists are in the graph's order: newest first.
struct graphLists {
  std::vector<std::string> definiteRoots;
  std::vector<potentialRoot> potentialRoots;
  std::vector<edge> branches;
  std::vector<edge> connections;
};

struct resultGraph {
  // The chosen potential roots, last chosen first, then the definite roots.
  std::vector<std::string> finalRoots;
  // Indices into graphLists::connections, in the order they were processed
  // (recording order: oldest first).
  std::vector<std::size_t> connected;
  std::vector<std::size_t> broken;
  // The potential roots in the order they were considered.
  std::vector<potentialRoot> orderedPotentialRoots;
};

// The parent table of one run: a reference without an entry represents its tree.
using parentTable = std::unordered_map<std::string, std::string>;

// The representative of the reference's tree. A reference that is its own
// parent (a root named like the dummy root) represents its tree; the walk
// halves the path it follows, which keeps every representative.
std::string canonical(parentTable& t, const std::string& ref);
// Joins the trees of a and b (b's representative becomes the parent of a's);
// false when they are one tree already.
bool connectComponents(parentTable& t, const std::string& a, const std::string& b);

// -1, 0 or 1: the lower priority first; equal priorities by reference text.
int ord(const potentialRoot& p1, const potentialRoot& p2);

resultGraph findResultGraph(const graphLists& g);

// "Ordered Potential Roots: p2(1.0), p1(2.0)".
std::string orderedPotentialRootsText(const std::vector<potentialRoot>& roots);
std::string printPotentialRootTuple(const potentialRoot& p);

// The number of edges from each reference to the nearest final root over
// all branches and connections (either direction); unreachable references
// have none.
std::unordered_map<std::string, std::int64_t> rootDistances(const std::vector<std::string>& finalRoots,
                                                            const std::vector<edge>& branches,
                                                            const std::vector<edge>& connections);
// True when a is nearer a root than b, or when either has no distance.
bool getRooted(const std::string& a, const std::string& b,
               const std::unordered_map<std::string, std::int64_t>& distances);
// The other end of the first edge that touches the reference.
std::optional<std::string> getEdge(const std::string& ref, const std::vector<edge>& edges);

}  // namespace ConnectionGraph
