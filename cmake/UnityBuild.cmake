# Unity builds: a module library, a test program and the shared objects of
# fuzz targets compile their sources in batches, so the headers the files of
# a folder share are parsed once a batch, not once a file. Names private to
# a file (anonymous namespaces, static functions, a test file's helpers and
# constants) then meet the other files of their batch, so such a name is
# distinct across its module or test program; a helper two test files need
# alike lives in a shared header.
option(VELZAR_UNITY_BUILD "Compile each module library and test program in batches" ON)
# Batches of 32 rather than 16 parse the headers a module shares half as often.
set(VELZAR_UNITY_BATCH_SIZE 32 CACHE STRING "Sources a unity batch holds")
# Test files share more headers (the test framework, fixtures) than a module's
# sources do: batches twice as large compile a test program a fifth faster
# with clang and the sanitizers, and a little faster with g++.
set(VELZAR_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Sources a unity batch of a test program holds")
# A file that uses what it does not include compiles as long as a file
# before it in its batch includes it. The sanitized build puts each batch's
# files in reverse order, so a file's predecessors there are the files that
# follow it in the g++ build: one leaning on an earlier neighbour's include
# fails the sanitized build, one leaning on a later neighbour's the g++ build.
# The batches keep their files, so neither build parses more; the order alone
# makes a name that two files of a target define clash in one of the two,
# which is why such names are distinct across the whole target.
option(VELZAR_UNITY_REVERSED "Compile each unity batch's sources in reverse order" OFF)

#   velzar_unity_build(<target> <absolute sources>...)
function(velzar_unity_build target)
  if(NOT VELZAR_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELZAR_UNITY_BATCH_SIZE})
  # g++ takes every source included into a batch for a header, where a class
  # with a member of a file-private type would be a fault; here it is not.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # The headers of X11 (None, Status, Bool...), also reached through
  # SDL_syswm.h, and libjpeg (TRUE, FALSE)
  # define macros that would break the files after them in a batch: the
  # sources that include them compile alone.
  foreach(source IN LISTS ARGN)
    # A source generated while building may not be there to read yet: it
    # compiles alone.
    string(FIND "${source}" "${PROJECT_BINARY_DIR}/" in_build_folder)
    if(in_build_folder EQUAL 0)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    file(STRINGS ${source} macro_includes REGEX "^#include <(X11/|SDL_syswm\\.h|jpeglib\\.h)")
    if(macro_includes)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(VELZAR_UNITY_REVERSED)
    velzar_reverse_unity_batches(${target})
  endif()
endfunction()

# The target's batched sources reordered so that each batch holds the same
# files as before, last first; the sources compiled alone follow them.
function(velzar_reverse_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(batch_size ${target} UNITY_BUILD_BATCH_SIZE)
  set(batched)
  set(alone)
  foreach(source IN LISTS sources)
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(skip OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      list(APPEND alone ${source})
    else()
      list(APPEND batched ${source})
    endif()
  endforeach()
  set(reordered)
  list(LENGTH batched count)
  set(start 0)
  while(start LESS count)
    list(SUBLIST batched ${start} ${batch_size} batch)
    list(REVERSE batch)
    list(APPEND reordered ${batch})
    math(EXPR start "${start} + ${batch_size}")
  endwhile()
  set_property(TARGET ${target} PROPERTY SOURCES ${reordered} ${alone})
endfunction()
