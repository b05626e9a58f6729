# Helpers shared by every folder's CMakeLists.txt.

set(PEL_WARNINGS -Wall -Wextra)
if(PEL_WERROR)
  list(APPEND PEL_WARNINGS -Werror)
endif()

# pel_library(name SOURCES ... [LINKS ...])
function(pel_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PEL_WARNINGS})
  if(A_LINKS)
    target_link_libraries(${name} PUBLIC ${A_LINKS})
  endif()
endfunction()

# pel_tests(label SOURCES ... [LINKS ...]) builds <label>_tests and registers
# each test with CTest under the given label, headless.
function(pel_tests label)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS;LABELS" ${ARGN})
  if(PEL_FUZZ)
    return()
  endif()
  set(exe ${label}_tests)
  add_executable(${exe} ${A_SOURCES})
  target_compile_options(${exe} PRIVATE ${PEL_WARNINGS})
  target_link_libraries(${exe} PRIVATE ${A_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PEL_TEST_DIR})
  target_compile_definitions(${exe} PRIVATE
    PEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PEL_BIN_DIR="${PEL_BIN_DIR}")
  if(A_LABELS)
    set(labels ${A_LABELS})
  else()
    set(labels ${label})
  endif()
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PEL_TEST_DIR}
    PROPERTIES LABELS "${labels}"
               ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
               TIMEOUT 600)
  # gtest_discover_tests writes each property value out item by item, so a
  # list value (two labels, two variables) loses all but its first item.
  # This script, read by CTest after the discovered tests, sets them whole.
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${exe}_properties.cmake)
  file(WRITE ${props}
    "foreach(t IN LISTS ${exe}_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${labels}\"\n"
    "    ENVIRONMENT \"SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()

# pel_benchmark(SOURCES ... LINKS ...) adds sources to the one benchmark binary.
function(pel_benchmark)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  foreach(s ${A_SOURCES})
    get_filename_component(abs ${s} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY PEL_BENCH_SOURCES ${abs})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PEL_BENCH_LINKS ${A_LINKS})
endfunction()

function(pel_finish_benchmarks)
  if(PEL_FUZZ)
    return()
  endif()
  get_property(srcs GLOBAL PROPERTY PEL_BENCH_SOURCES)
  get_property(links GLOBAL PROPERTY PEL_BENCH_LINKS)
  if(NOT srcs)
    return()
  endif()
  add_executable(pellory_bench ${srcs})
  target_compile_options(pellory_bench PRIVATE ${PEL_WARNINGS})
  target_link_libraries(pellory_bench PRIVATE ${links} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# pel_fuzzer(name SOURCES ... LINKS ... CORPUS dir [LABEL label])
# With PEL_FUZZ (clang) it builds a libFuzzer binary and a short CTest run
# over a copy of the seed corpus, label `fuzz`. Otherwise it builds a replay
# driver that runs every seed through the target as an ordinary test.
function(pel_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS;LABEL;SECONDS" "SOURCES;LINKS" ${ARGN})
  if(NOT A_SECONDS)
    set(A_SECONDS 20)
  endif()
  get_filename_component(corpus ${A_CORPUS} ABSOLUTE)
  if(PEL_FUZZ)
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LINKS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    set_property(GLOBAL APPEND PROPERTY PEL_FUZZERS ${name})
    set_property(GLOBAL APPEND PROPERTY PEL_FUZZ_CORPORA "${name}=${corpus}")
    add_test(NAME fuzz.${name}
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/fuzz-run.sh $<TARGET_FILE:${name}> ${corpus} ${A_SECONDS})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  else()
    set(exe ${name}_replay)
    add_executable(${exe} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/scripts/fuzz_replay_main.cpp)
    target_link_libraries(${exe} PRIVATE ${A_LINKS})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PEL_TEST_DIR})
    add_test(NAME replay.${name} COMMAND ${exe} ${corpus})
    set_tests_properties(replay.${name} PROPERTIES LABELS "${A_LABEL}" TIMEOUT 300
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endfunction()

function(pel_finish_fuzzers)
  get_property(fz GLOBAL PROPERTY PEL_FUZZERS)
  if(fz)
    add_custom_target(fuzzers DEPENDS ${fz})
  else()
    add_custom_target(fuzzers)
  endif()
endfunction()

# pel_folder(name LINKS ... [EXE program] [TEST_LINKS ...]) is a whole folder by
# its file names: every .cpp is the library `name`, except main.cpp (the
# program, when EXE is given), *_test.cpp (tests, label `name`), *_bench.cpp
# (benchmarks) and *_fuzz.cpp (fuzz targets with seeds in fuzz/corpus/<n>/).
function(pel_folder name)
  cmake_parse_arguments(A "" "EXE" "LINKS;TEST_LINKS;EXE_LINKS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB lib_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER lib_sources EXCLUDE REGEX "(_test|_bench|_fuzz)\\.cpp$")
  list(FILTER lib_sources EXCLUDE REGEX "/main\\.cpp$")
  if(lib_sources)
    pel_library(${name} SOURCES ${lib_sources} LINKS ${A_LINKS})
    set(own ${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_LINKS})
    set(own ${name})
  endif()
  if(A_EXE AND EXISTS ${dir}/main.cpp AND NOT PEL_FUZZ)
    add_executable(${A_EXE} ${dir}/main.cpp)
    target_compile_options(${A_EXE} PRIVATE ${PEL_WARNINGS})
    target_link_libraries(${A_EXE} PRIVATE ${own} ${A_EXE_LINKS})
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  # Tests whose file name starts with e2e_ or tournament_ form a test program
  # of their own that also carries that label (`ctest -L e2e`).
  foreach(extra e2e tournament)
    file(GLOB extra_sources CONFIGURE_DEPENDS ${dir}/${extra}_*_test.cpp)
    if(extra_sources)
      list(REMOVE_ITEM test_sources ${extra_sources})
      pel_tests(${name}_${extra} SOURCES ${extra_sources} LINKS ${own} ${A_TEST_LINKS}
                LABELS ${name} ${extra})
    endif()
  endforeach()
  if(test_sources)
    pel_tests(${name} SOURCES ${test_sources} LINKS ${own} ${A_TEST_LINKS})
  endif()
  file(GLOB bench_sources CONFIGURE_DEPENDS ${dir}/*_bench.cpp)
  if(bench_sources)
    pel_benchmark(SOURCES ${bench_sources} LINKS ${own})
  endif()
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${dir}/*_fuzz.cpp)
  foreach(f ${fuzz_sources})
    get_filename_component(n ${f} NAME_WE)
    pel_fuzzer(${n} SOURCES ${f} LINKS ${own} CORPUS ${dir}/fuzz/corpus/${n} LABEL ${name})
  endforeach()
endfunction()
