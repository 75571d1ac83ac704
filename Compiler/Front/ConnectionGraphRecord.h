#pragma once
// ConnectionGraph: the record in which instantiation collects what the
// operators on overconstrained connectors declare: definite, potential and
// unique roots, branches, and the connections between overconstrained
// connectors with the elements that replace a connection that is broken.

#include <functional>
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

// ---- loop breaking over the record ----------------------------------------------------------
struct loopResult {
  // The chosen potential roots, last chosen first, then the definite roots.
  List<DAE::componentRef> finalRoots;
  // Entries as recorded, in the order they were processed (oldest first).
  List<connection> connected;
  List<connection> broken;
};
// The spanning forest of the graph's overconstrained connections; the model
// name does not change the result.
loopResult findResultGraph(const graph& g, const std::string& modelName);

using evaluateFn =
    std::function<List<DAE::element>(const List<DAE::componentRef>&, const graph&, const List<DAE::element>&)>;
// Nothing for an empty graph; otherwise the summary is traced, the loops are
// broken and the flat model's elements are given to the evaluator of the
// connection operators. (flat model, connected, broken).
std::tuple<DAE::dAElist, List<connection>, List<connection>> handleOverconstrainedConnections(
    const evaluateFn& evaluate, const graph& g, const std::string& modelName, const DAE::dAElist& dae);

}  // namespace ConnectionGraph
