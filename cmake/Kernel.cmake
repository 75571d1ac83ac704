# Helpers for the kernel's libraries.
#
# qor_kernel_library(<dir> [EXCLUDE <file>...]) builds Compiler/<dir>/*.cpp into the
# static library qor_<dir>. Each directory that needs more (generated sources,
# extra packages) has its own CMakeLists.txt that calls this function and then
# adds to the target.
#
# qor_kernel is the one target that programs and tests link: it links every
# kernel library inside one linker group, so modules may call each other across
# directories in both directions.

set_property(GLOBAL PROPERTY QOR_KERNEL_LIBS "")

function(qor_kernel_library dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(base ${CMAKE_SOURCE_DIR}/Compiler/${dir})
  file(GLOB sources CONFIGURE_DEPENDS ${base}/*.cpp ${base}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${base}/${ex})
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(target qor_${dir})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/Compiler ${CMAKE_BINARY_DIR}/Compiler)
  target_link_libraries(${target} PUBLIC ${QOR_KERNEL_DEPS})
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
  set_property(GLOBAL APPEND PROPERTY QOR_KERNEL_LIBS ${target})
endfunction()

function(qor_finish_kernel)
  get_property(libs GLOBAL PROPERTY QOR_KERNEL_LIBS)
  # Headers generated in one kernel directory (targets listed in the global
  # property QOR_KERNEL_GENERATED) may be included by every kernel library.
  get_property(generated GLOBAL PROPERTY QOR_KERNEL_GENERATED)
  if(generated)
    foreach(lib IN LISTS libs)
      add_dependencies(${lib} ${generated})
    endforeach()
  endif()
  add_library(qor_kernel INTERFACE)
  target_include_directories(qor_kernel INTERFACE ${CMAKE_SOURCE_DIR}/Compiler ${CMAKE_BINARY_DIR}/Compiler)
  if(libs)
    list(JOIN libs "," joined)
    target_link_libraries(qor_kernel INTERFACE "$<LINK_GROUP:RESCAN,${joined}>")
  endif()
  target_link_libraries(qor_kernel INTERFACE ${QOR_KERNEL_DEPS})
  # Programs of the kernel directory are declared once the group exists.
  if(COMMAND qor_kernel_programs)
    qor_kernel_programs()
  endif()
endfunction()
