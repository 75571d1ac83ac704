#pragma once
// ConnectionGraph: the record in which instantiation collects what the
// operators on overconstrained connectors declare: definite, potential and
// unique roots, branches, and the connections between overconstrained
// connectors with the elements that replace a connection that is broken.

#include <string>
#include <tuple>
#include <utility>

#include "Front/DAE.h"
#include "Util/List.h"

namespace ConnectionGraph {

using definiteRoot = DAE::componentRef;
using potentialRootEntry = std::pair<DAE::componentRef, double>;
using uniqueRoot = std::pair<DAE::componentRef, DAE::exp>;
using branchEntry = std::pair<DAE::componentRef, DAE::componentRef>;
using connection = std::tuple<DAE::componentRef, DAE::componentRef, List<DAE::element>>;

// Lists newest first.
struct graph {
  bool updateGraph = true;
  List<definiteRoot> definiteRoots;
  List<potentialRootEntry> potentialRoots;
  List<uniqueRoot> uniqueRoots;
  List<branchEntry> branches;
  List<connection> connections;
};

// Recording on; and off, for passes that must not record.
const graph& emptyGraph();
const graph& noUpdateEmptyGraph();
// All five lists empty; the flag does not count.
bool isEmpty(const graph& g);

graph addDefiniteRoot(const graph& g, const DAE::componentRef& root);
graph addPotentialRoot(const graph& g, const DAE::componentRef& root, double priority);
graph addUniqueRoots(const graph& g, const DAE::exp& roots, const DAE::exp& message);
graph addBranch(const graph& g, const DAE::componentRef& a, const DAE::componentRef& b);
graph addConnection(const graph& g, const DAE::componentRef& a, const DAE::componentRef& b,
                    const List<DAE::element>& breakElements);
graph merge(const graph& first, const graph& second);

const List<definiteRoot>& getDefiniteRoots(const graph& g);
const List<potentialRootEntry>& getPotentialRoots(const graph& g);
const List<uniqueRoot>& getUniqueRoots(const graph& g);
const List<branchEntry>& getBranches(const graph& g);
const List<connection>& getConnections(const graph& g);

// The record as indented text (debugging).
std::string show(const graph& g);
// The counts of roots, branches and connections, as traced before loops are broken.
std::string summary(const graph& g);

}  // namespace ConnectionGraph
