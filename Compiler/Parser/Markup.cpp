#include "Parser/Markup.h"

namespace Markup {

namespace {
List<ModelicaLexer::markup_item>& store() {
  static List<ModelicaLexer::markup_item> s;
  return s;
}
}  // namespace

void reset() { store() = List<ModelicaLexer::markup_item>(); }
void add(const ModelicaLexer::markup_item& item) { store() = List<ModelicaLexer::markup_item>::cons(item, store()); }
List<ModelicaLexer::markup_item> get() { return store(); }

}  // namespace Markup
