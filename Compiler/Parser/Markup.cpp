#include "Parser/Markup.h"

namespace Markup {

namespace {
// Never destroyed: the store may still hold comments when the process ends,
// after the reference-counting machinery has gone.
List<ModelicaLexer::markup_item>& store() {
  static auto* s = new List<ModelicaLexer::markup_item>();
  return *s;
}
}  // namespace

void reset() { store() = List<ModelicaLexer::markup_item>(); }
void add(const ModelicaLexer::markup_item& item) { store() = List<ModelicaLexer::markup_item>::cons(item, store()); }
List<ModelicaLexer::markup_item> get() { return store(); }

}  // namespace Markup
