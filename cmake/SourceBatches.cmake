# Batches of sources (a unity build of our own): each library is compiled several files at a time, the
# headers and the inline and template code they bring compiled once for the batch instead of once for
# each file. Names kept to one file (an anonymous namespace) must therefore differ between the files of
# a library.
#
# CMake's own unity build names each file by its absolute path, so another clone of the repository (a CI
# run, a work tree) compiles batches whose text differs and the compiler cache serves none of them. Our
# batches name each file relative to src/, which is on every target's include path: the batch's text is
# the same in every clone, and ccache (its base folder the source folder) finds the files' paths relative
# as well.

include(${CMAKE_CURRENT_LIST_DIR}/TargetsBelow.cmake)

# Compiles the .cpp sources of TARGET in batches of its QUORVANDE_BATCH_SIZE (DEFAULT when unset), in the
# order the target lists them.
function(quorvande_batch_target target default)
  get_target_property(size ${target} QUORVANDE_BATCH_SIZE)
  if(NOT size)
    set(size ${default})
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(srcdir ${target} SOURCE_DIR)
  get_target_property(bindir ${target} BINARY_DIR)
  set(files "")
  foreach(s ${sources})
    if(s MATCHES "\\.cpp$")
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${srcdir} NORMALIZE OUTPUT_VARIABLE abs)
      list(APPEND files ${abs})
    endif()
  endforeach()
  list(LENGTH files count)
  if(count LESS 2)
    return()
  endif()
  set(batches "")
  set(text "")
  set(inbatch 0)
  set(index 0)
  foreach(f ${files})
    cmake_path(RELATIVE_PATH f BASE_DIRECTORY ${CMAKE_SOURCE_DIR}/src OUTPUT_VARIABLE rel)
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR inbatch "${inbatch} + 1")
    if(inbatch EQUAL size)
      set(batch ${bindir}/batches/${target}_${index}.cpp)
      file(CONFIGURE OUTPUT ${batch} CONTENT "/* generated: a batch of ${target}'s sources */\n${text}" @ONLY)
      list(APPEND batches ${batch})
      set(text "")
      set(inbatch 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(inbatch GREATER 0)
    set(batch ${bindir}/batches/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${batch} CONTENT "/* generated: a batch of ${target}'s sources */\n${text}" @ONLY)
    list(APPEND batches ${batch})
  endif()
  set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

# Batches the sources of every library made in DIR and below it.
function(quorvande_batch_libraries dir default)
  quorvande_targets_below(${dir} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      quorvande_batch_target(${t} ${default})
    endif()
  endforeach()
endfunction()
