# Unity builds: a target's sources compiled in batches of VARNHOLT_UNITY_BATCH, each batch as one
# compile, so the headers they share are parsed once a batch.

# Sources that build scene objects are batched apart from the others, so that a change to the
# scene object header (which many sources never reach) recompiles only their batches.
set(VARNHOLT_UNITY_APART_HEADER "${CMAKE_SOURCE_DIR}/engine/core/GameObject.h")

# varnholt_include_closure(<out> <file>): the project files that <file> includes, directly or
# through other project headers (quoted includes, resolved as the compiler does: next to the
# including file, then from the source and test roots). Remembered per file for the configure run.
function(varnholt_include_closure out file)
  get_property(done GLOBAL PROPERTY "VARNHOLT_INCLUDES:${file}" SET)
  if(done)
    get_property(closure GLOBAL PROPERTY "VARNHOLT_INCLUDES:${file}")
    set(${out} "${closure}" PARENT_SCOPE)
    return()
  endif()
  # Marked first, so that headers which include each other end the walk.
  set_property(GLOBAL PROPERTY "VARNHOLT_INCLUDES:${file}" "")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(here "${file}" DIRECTORY)
  set(closure "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
    foreach(base "${here}" "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
      if(EXISTS "${base}/${name}" AND NOT IS_DIRECTORY "${base}/${name}")
        get_filename_component(found "${base}/${name}" ABSOLUTE)
        if(NOT found IN_LIST closure)
          varnholt_include_closure(inner "${found}")
          list(APPEND closure "${found}" ${inner})
          list(REMOVE_DUPLICATES closure)
        endif()
        break()
      endif()
    endforeach()
  endforeach()
  set_property(GLOBAL PROPERTY "VARNHOLT_INCLUDES:${file}" "${closure}")
  set(${out} "${closure}" PARENT_SCOPE)
endfunction()

# varnholt_unity_order(<out> <sources...>): the sources, those that reach the scene object header
# first (in their order), then the others; unchanged without VARNHOLT_UNITY.
function(varnholt_unity_order out)
  if(NOT VARNHOLT_UNITY)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(reaching "")
  set(others "")
  foreach(src IN LISTS ARGN)
    varnholt_include_closure(closure "${src}")
    if(VARNHOLT_UNITY_APART_HEADER IN_LIST closure)
      list(APPEND reaching "${src}")
    else()
      list(APPEND others "${src}")
    endif()
  endforeach()
  set(${out} ${reaching} ${others} PARENT_SCOPE)
endfunction()

# varnholt_unity_batches(<target>): compiles the target's sources in batches (with VARNHOLT_UNITY).
function(varnholt_unity_batches target)
  if(VARNHOLT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VARNHOLT_UNITY_BATCH})
    # gcc takes every source of a batch for a header, and a type in a source's anonymous
    # namespace for one that headers would share.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
