# Two changes to the generated parser header that keep its behaviour and save
# most of the per-symbol bookkeeping:
# - the value buffer is filled by the parser before it is read; zeroing it on
#   every construction costs a third of the parse time;
# - a symbol is pushed by moving it into the stack once, instead of pushing an
#   empty symbol and moving the value over it (two type dispatches).
file(READ ${HEADER} text)
function(patch from to)
  string(REPLACE "${from}" "${to}" patched "${text}")
  if(patched STREQUAL text)
    message(FATAL_ERROR "the generated parser header has changed; update TuneParserHeader.cmake")
  endif()
  set(text "${patched}" PARENT_SCOPE)
endfunction()
patch("      : yyraw_ ()\n    {}" "    {}")
patch("        seq_.push_back (T ());\n        operator[] (0).move (t);" "        seq_.emplace_back (YY_MOVE (t));")
file(WRITE ${HEADER} "${text}")
