# Changes to the generated parser header that keep its behaviour and save part
# of the per-symbol bookkeeping:
# - a symbol is pushed by moving it into the stack once, instead of pushing an
#   empty symbol and moving the value over it;
# - the stack is indexed from its end directly, without computing its size
#   (a division by the symbol size) on every access.
file(READ ${HEADER} text)
function(patch from to)
  string(REPLACE "${from}" "${to}" patched "${text}")
  if(patched STREQUAL text)
    message(FATAL_ERROR "the generated parser header has changed; update TuneParserHeader.cmake")
  endif()
  set(text "${patched}" PARENT_SCOPE)
endfunction()
patch("        seq_.push_back (T ());\n        operator[] (0).move (t);" "        seq_.emplace_back (YY_MOVE (t));")
patch("        return seq_[size_type (size () - 1 - i)];" "        return *(seq_.end () - 1 - i);")
file(WRITE ${HEADER} "${text}")
