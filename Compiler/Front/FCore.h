#pragma once
// FCore: the instantiation cache and the environment graph. So far only what
// a fresh interpreter state needs: an empty cache and the empty graph.

#include <memory>
#include <optional>
#include <string>

#include "Util/Union.h"

namespace FCore {

struct GraphData;  // the environment graph proper, built by instantiation

struct EG;
struct G;
struct graph : Union<graph, EG, G> {
  using Union::Union;
};
// The empty graph, with a name.
struct EG { std::string name; QOR_FIELDS(EG, name) };
struct G { std::shared_ptr<const GraphData> data; QOR_FIELDS(G, data) };

// The one constant empty graph EG("empty").
const graph& emptyGraph();

struct CacheData {
  std::optional<graph> initialGraph;
  std::string className = "##UNDEFINED##";
};

// A cache is shared by reference: copies are the same cache.
class cache {
public:
  explicit cache(std::shared_ptr<CacheData> d) : d_(std::move(d)) {}
  CacheData& data() const { return *d_; }
  bool same(const cache& o) const noexcept { return d_ == o.d_; }

private:
  std::shared_ptr<CacheData> d_;
};

// A new, empty cache: no initial graph, the class name "##UNDEFINED##".
cache emptyCache();

}  // namespace FCore
