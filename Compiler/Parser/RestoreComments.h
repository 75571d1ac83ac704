#pragma once
// Puts the comments of a parsed text back into its syntax tree, as comment
// items of the element, equation and statement lists they stand in.

#include <utility>

#include "Front/Absyn.h"
#include "Parser/ModelicaLexer.h"
#include "Util/List.h"

namespace RestoreComments {

// Places the comments (any order) into the program; returns the comments that
// found no place, in location order, and the program.
std::pair<List<ModelicaLexer::markup_item>, Absyn::program> do_program(const List<ModelicaLexer::markup_item>& comments,
                                                                       const Absyn::program& program);

}  // namespace RestoreComments
