# Writes the source revisions of the build into a C++ source file, rewriting
# it only when the text changes (so an unchanged tree causes no rebuild).
#
#   cmake -DSOURCE_DIR=<tree> -DOUTPUT=<file.cpp> -P BuildRevisions.cmake
#
# The kernel, its link library and its run-time are built from one tree, so
# all three revisions name that tree's commit: the first nine hexadecimal
# digits of HEAD when the tree is the top of a git checkout, else nine zeros
# (for example a build from an unpacked archive).

set(revision "000000000")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel HEAD
                  OUTPUT_VARIABLE git_out RESULT_VARIABLE git_rc ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(git_rc EQUAL 0)
    string(REPLACE "\n" ";" git_lines "${git_out}")
    list(LENGTH git_lines git_count)
    if(git_count EQUAL 2)
      list(GET git_lines 0 top)
      list(GET git_lines 1 head)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${SOURCE_DIR}" source)
      # Only the tree's own repository counts, not one it happens to lie in.
      if(top STREQUAL source AND head MATCHES "^[0-9a-f]+$")
        string(SUBSTRING "${head}" 0 9 revision)
      endif()
    endif()
  endif()
endif()

set(text "// Generated at build time: the source revisions of this build.
namespace ServiceBindings {
const char* buildRevisionsStamp() { return \"J:${revision}, L:${revision}, S:${revision}\"; }
}  // namespace ServiceBindings
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
