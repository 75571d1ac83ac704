#pragma once
// The process-wide store of the comments met while a parse runs, newest first.

#include "Parser/ModelicaLexer.h"
#include "Util/List.h"

namespace Markup {

void reset();
void add(const ModelicaLexer::markup_item& item);
List<ModelicaLexer::markup_item> get();

}  // namespace Markup
