# A change to the generated parser header that keeps its behaviour and saves
# part of the per-symbol bookkeeping: a symbol is pushed by moving it into the
# stack once, instead of pushing an empty symbol and moving the value over it.
file(READ ${HEADER} text)
function(patch from to)
  string(REPLACE "${from}" "${to}" patched "${text}")
  if(patched STREQUAL text)
    message(FATAL_ERROR "the generated parser header has changed; update TuneParserHeader.cmake")
  endif()
  set(text "${patched}" PARENT_SCOPE)
endfunction()
patch("        seq_.push_back (T ());\n        operator[] (0).move (t);" "        seq_.emplace_back (YY_MOVE (t));")
file(WRITE ${HEADER} "${text}")
