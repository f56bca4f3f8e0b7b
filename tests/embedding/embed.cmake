# Writes an outer project that embeds the checkout, configures it and builds with it: one object of
# tolvex_core through the outer build, and every core header compiled in one translation unit with
# the flags the outer project gives tolvex_core (so every core folder is reachable from it). The
# whole library is not built: the main build compiles it already.
# Arguments: TOLVEX_CHECKOUT (the source root), WORK_DIR (scratch folder, reused between runs).
file(MAKE_DIRECTORY "${WORK_DIR}/src")
file(WRITE "${WORK_DIR}/src/CMakeLists.txt"
"cmake_minimum_required(VERSION 3.16)
project(x)
set(TOLVEX_BUILD_TESTS OFF)
add_subdirectory(\"${TOLVEX_CHECKOUT}\" tolvex)
")

# Makefiles: they offer a rule for each object.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${WORK_DIR}/src" -B "${WORK_DIR}/build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the outer project does not configure")
endif()

# The test tree stays out of the outer build.
if(EXISTS "${WORK_DIR}/build/tolvex/tests")
  message(FATAL_ERROR "tests were configured although TOLVEX_BUILD_TESTS is OFF")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/build/tolvex/core" --target services/PR/sprcalibration.o
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "an object of tolvex_core does not build inside the outer project")
endif()

# __FILE__ is relative to the checkout, not to the outer project.
set(flags_file "${WORK_DIR}/build/tolvex/core/CMakeFiles/tolvex_core.dir/flags.make")
file(STRINGS "${flags_file}" flags REGEX "CXX_FLAGS")
string(FIND "${flags}" "-fmacro-prefix-map=${TOLVEX_CHECKOUT}/=" mapped)
if(mapped EQUAL -1)
  message(FATAL_ERROR "source paths are not mapped relative to the checkout: ${flags}")
endif()

# Every core header, compiled together with tolvex_core's flags in the outer project.
file(GLOB_RECURSE headers RELATIVE "${TOLVEX_CHECKOUT}" "${TOLVEX_CHECKOUT}/core/*.h")
list(SORT headers)
set(probe "")
foreach(header ${headers})
  string(APPEND probe "#include \"${header}\"\n")
endforeach()
file(WRITE "${WORK_DIR}/core_headers.cpp" "${probe}")
file(STRINGS "${WORK_DIR}/build/CMakeCache.txt" compiler REGEX "^CMAKE_CXX_COMPILER:")
string(REGEX REPLACE "^[^=]*=" "" compiler "${compiler}")
set(arguments "")
foreach(kind DEFINES INCLUDES FLAGS)
  file(STRINGS "${flags_file}" line REGEX "^CXX_${kind} = ")
  string(REGEX REPLACE "^CXX_${kind} = " "" line "${line}")
  separate_arguments(parts UNIX_COMMAND "${line}")
  list(APPEND arguments ${parts})
endforeach()
execute_process(
  COMMAND "${compiler}" ${arguments} -fsyntax-only "${WORK_DIR}/core_headers.cpp"
  RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "the core headers do not compile with the flags of the outer project")
endif()
list(LENGTH headers count)
message(STATUS "${count} core headers compile in the outer project")
