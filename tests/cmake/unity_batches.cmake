# pyrle_unity_batches(<target> <sources> <size> [ALONE <file>...])
#
# Compiles the target's sources in batches of <size> files, one translation unit
# each (CMake's unity build): a test file's own code costs far less to compile
# than the gtest and engine headers it includes, which a batch parses once. The
# batches are made here, in the order of <sources>, so that the build can first
# check them (check_unity_batches.py): a helper, macro or using-directive of one
# file that would reach another of its batch stops the build and is named. A
# file with compile settings of its own, or named after ALONE, is compiled by
# itself.
function(pyrle_unity_batches target sources size)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "ALONE")
  if(NOT size GREATER 0)
    message(FATAL_ERROR "The batch size of ${target} must be a whole number above 0, not '${size}'")
  endif()
  set(batch 0)
  set(count 0)
  set(listing "")
  foreach(src IN LISTS sources)
    set(own FALSE)
    foreach(setting COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${src} ${setting})
      if(value)
        set(own TRUE)
      endif()
    endforeach()
    if(own OR src IN_LIST arg_ALONE)
      continue()
    endif()
    if(count EQUAL size)
      math(EXPR batch "${batch} + 1")
      set(count 0)
      string(APPEND listing "\n")
    endif()
    math(EXPR count "${count} + 1")
    set_property(SOURCE ${src} PROPERTY UNITY_GROUP ${batch})
    string(APPEND listing "${src}\n")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)

  # One file a line, a blank line between batches; rewritten only when changed.
  set(batches ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches.txt)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches.stamp)
  file(CONFIGURE OUTPUT ${batches} CONTENT "${listing}" @ONLY)
  set(checker ${CMAKE_SOURCE_DIR}/tests/cmake/check_unity_batches.py)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${checker} ${stamp} ${batches}
    DEPENDS ${checker} ${batches} ${sources}
    COMMENT "Checking that no file of a batch of ${target} reaches the next"
    VERBATIM)
  add_custom_target(${target}_batches DEPENDS ${stamp})
  add_dependencies(${target} ${target}_batches)
endfunction()
