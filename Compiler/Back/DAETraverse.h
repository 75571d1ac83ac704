#pragma once
// DAETraverse: the descend flag and the order shared by the traversals of
// flat DAE expressions, statements and elements.

namespace DAETraverse {

// IGNORE: the children of the visited value are not walked; DESCEND: they are.
enum class descend { IGNORE, DESCEND };
enum class order { TOP_DOWN, BOTTOM_UP };

inline descend descend_of_bool(bool b) { return b ? descend::DESCEND : descend::IGNORE; }

}  // namespace DAETraverse
