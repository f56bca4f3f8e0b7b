# Writes an outer project that embeds the checkout, configures it and builds tolvex_core.
# Arguments: TOLVEX_CHECKOUT (the source root), WORK_DIR (scratch folder, reused between runs).
file(MAKE_DIRECTORY "${WORK_DIR}/src")
file(WRITE "${WORK_DIR}/src/CMakeLists.txt"
"cmake_minimum_required(VERSION 3.16)
project(x)
set(TOLVEX_BUILD_TESTS OFF)
add_subdirectory(\"${TOLVEX_CHECKOUT}\" tolvex)
")

execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${WORK_DIR}/src" -B "${WORK_DIR}/build" -DCMAKE_BUILD_TYPE=Release
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the outer project does not configure")
endif()

# The test tree stays out of the outer build.
if(EXISTS "${WORK_DIR}/build/tolvex/tests")
  message(FATAL_ERROR "tests were configured although TOLVEX_BUILD_TESTS is OFF")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/build" --target tolvex_core -j 2
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "tolvex_core does not build inside the outer project")
endif()

# __FILE__ is relative to the checkout, not to the outer project.
file(STRINGS "${WORK_DIR}/build/tolvex/core/CMakeFiles/tolvex_core.dir/flags.make" flags REGEX "CXX_FLAGS")
string(FIND "${flags}" "-fmacro-prefix-map=${TOLVEX_CHECKOUT}/=" mapped)
if(mapped EQUAL -1)
  message(FATAL_ERROR "source paths are not mapped relative to the checkout: ${flags}")
endif()
