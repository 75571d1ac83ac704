# The kernel's libraries: one static library per layer (cmake/KernelLayers.txt
# names the layers and places each module), each linking only the layers
# below it. Layers cut across the directories under Compiler/.
#
# qor_kernel_library(<dir> [EXCLUDE <file>...]) adds Compiler/<dir>/*.cpp to the
# kernel. Each directory that needs more (generated sources, extra packages)
# has its own CMakeLists.txt that calls this function, then adds files with
# qor_kernel_sources() and reaches a module's object library through
# qor_module_target(). A directory's sources are compiled in one object
# library per layer (qor_<dir>_<layer>), so that generated sources, file
# properties and private settings stay in the directory's own scope.
#
# qor_kernel is the target that programs, tests and benchmarks link: it links
# the top layer, and through it every layer below.

set(QOR_LAYER_TABLE ${CMAKE_SOURCE_DIR}/cmake/KernelLayers.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QOR_LAYER_TABLE})
set(QOR_LAYERS "")
set(QOR_LAYER_PATTERNS "")
file(STRINGS ${QOR_LAYER_TABLE} qor_table_lines)
foreach(line IN LISTS qor_table_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  list(POP_FRONT words kind)
  if(kind STREQUAL "layers")
    set(QOR_LAYERS ${words})
  elseif(kind STREQUAL "dir")
    list(GET words 0 dir)
    list(GET words 1 layer)
    set(QOR_LAYER_OF_DIR_${dir} ${layer})
  elseif(kind STREQUAL "module")
    list(POP_FRONT words layer)
    foreach(pattern IN LISTS words)
      # A pattern's "*" matches within one path component.
      string(REPLACE "." "\\." regex "${pattern}")
      string(REPLACE "*" "[^/]*" regex "${regex}")
      list(APPEND QOR_LAYER_PATTERNS "^${regex}$=${layer}")
    endforeach()
  else()
    message(FATAL_ERROR "${QOR_LAYER_TABLE}: cannot read the line: ${line}")
  endif()
endforeach()

# The layer of a module (directory/stem under Compiler/).
function(qor_module_layer module out)
  foreach(entry IN LISTS QOR_LAYER_PATTERNS)
    string(REGEX MATCH "^(.*)=([^=]*)$" _ "${entry}")
    set(regex "${CMAKE_MATCH_1}")
    set(layer "${CMAKE_MATCH_2}")
    if(module MATCHES "${regex}")
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  string(REGEX REPLACE "/.*" "" dir "${module}")
  if(NOT DEFINED QOR_LAYER_OF_DIR_${dir})
    message(FATAL_ERROR "Compiler/${dir} has no layer in ${QOR_LAYER_TABLE}")
  endif()
  set(${out} ${QOR_LAYER_OF_DIR_${dir}} PARENT_SCOPE)
endfunction()

# The module of a source file of the kernel (generated ones live under the
# build tree's Compiler/).
function(qor_module_of file out)
  foreach(base ${CMAKE_SOURCE_DIR}/Compiler ${CMAKE_BINARY_DIR}/Compiler)
    file(RELATIVE_PATH rel ${base} ${file})
    if(NOT rel MATCHES "^\\.\\./")
      string(REGEX REPLACE "\\.[^./]*$" "" rel "${rel}")
      set(${out} ${rel} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${file} is not a kernel source")
endfunction()

# The object library that compiles a module's sources (created on first use,
# in the calling directory).
function(qor_module_target module out)
  qor_module_layer(${module} layer)
  string(REGEX REPLACE "/.*" "" dir "${module}")
  set(target qor_${dir}_${layer})
  if(NOT TARGET ${target})
    add_library(${target} OBJECT)
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/Compiler ${CMAKE_BINARY_DIR}/Compiler)
    target_link_libraries(${target} PUBLIC ${QOR_KERNEL_DEPS})
    target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
    set_property(GLOBAL APPEND PROPERTY QOR_LAYER_OBJECTS_${layer} ${target})
  endif()
  set(${out} ${target} PARENT_SCOPE)
endfunction()

# Adds source files to the object libraries of their modules' layers.
function(qor_kernel_sources)
  foreach(file IN LISTS ARGN)
    qor_module_of(${file} module)
    qor_module_target(${module} target)
    target_sources(${target} PRIVATE ${file})
  endforeach()
endfunction()

function(qor_kernel_library dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(base ${CMAKE_SOURCE_DIR}/Compiler/${dir})
  file(GLOB sources CONFIGURE_DEPENDS ${base}/*.cpp ${base}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${base}/${ex})
  endforeach()
  qor_kernel_sources(${sources})
endfunction()

function(qor_finish_kernel)
  # Headers generated in one kernel directory (targets listed in the global
  # property QOR_KERNEL_GENERATED) may be included by every kernel module.
  get_property(generated GLOBAL PROPERTY QOR_KERNEL_GENERATED)
  set(below "")
  foreach(layer IN LISTS QOR_LAYERS)
    get_property(objects GLOBAL PROPERTY QOR_LAYER_OBJECTS_${layer})
    set(target qor_${layer})
    if(objects)
      add_library(${target} STATIC)
      target_link_libraries(${target} PRIVATE ${objects})
      set(scope PUBLIC)
      foreach(lib IN LISTS objects)
        if(generated)
          add_dependencies(${lib} ${generated})
        endif()
        # An object library's own packages reach the programs that link the
        # layer (its objects are archived into the layer itself).
        get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
        if(deps)
          target_link_libraries(${target} PUBLIC ${deps})
        endif()
      endforeach()
    else()
      # A layer without modules yet.
      add_library(${target} INTERFACE)
      set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR}/Compiler ${CMAKE_BINARY_DIR}/Compiler)
    target_compile_definitions(${target} ${scope} QT_NO_KEYWORDS)
    target_link_libraries(${target} ${scope} ${below} ${QOR_KERNEL_DEPS})
    set(below ${target})
  endforeach()
  add_library(qor_kernel INTERFACE)
  target_link_libraries(qor_kernel INTERFACE ${below})
  # Programs of the kernel directory are declared once the layers exist.
  if(COMMAND qor_kernel_programs)
    qor_kernel_programs()
  endif()
endfunction()
