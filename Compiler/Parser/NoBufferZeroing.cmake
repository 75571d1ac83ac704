# Drops the value-initialisation of the generated parser's value buffer.
file(READ ${HEADER} text)
string(REPLACE "      : yyraw_ ()\n    {}" "    {}" patched "${text}")
if(patched STREQUAL text)
  message(FATAL_ERROR "the generated parser header has changed; update NoBufferZeroing.cmake")
endif()
file(WRITE ${HEADER} "${patched}")
