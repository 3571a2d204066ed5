# Registers one test per suite of the test program: a suite's tests share one
# process, so a run pays the sanitizer start-up of the large program once per
# suite instead of once per test. Run by the build after each link; writes the
# list CTest includes.
#   TEST_EXECUTABLE  the test program
#   WORKING_DIR      where the tests run
#   TIMEOUT          seconds a suite may take
#   CTEST_FILE       the list written
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIR}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  # A suite line names it, a dot ending the name; its tests follow indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
list(LENGTH suites count)
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests")
endif()
set(script "")
foreach(suite IN LISTS suites)
  string(APPEND script
    "add_test([==[${suite}]==] \"${TEST_EXECUTABLE}\" [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIR}\" TIMEOUT ${TIMEOUT})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
