# One library per source folder; every .cpp of the folder (not of its
# sub-folders, which are libraries of their own) belongs to it.
#
#   tv_library(tk_core)                     in src/toolkit/core/CMakeLists.txt
#   target_link_libraries(tk_core PUBLIC …)  what it really uses
#
# One GoogleTest executable per test folder, on the shared test main:
#   tv_test(test_tk_core LIBS tk_core tv_test_support)
# built in unity batches (TV_UNITY_TESTS); SEPARATE lists sources compiled alone.

function(tv_library name)
  cmake_parse_arguments(ARG "QT" "" "" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB _hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _srcs)
    # A folder of headers only still gives a real library, so that callers can
    # link it PUBLIC like any other.
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${_empty})
      file(WRITE ${_empty} "// no sources of its own yet\n")
    endif()
    list(APPEND _srcs ${_empty})
  endif()
  if(TV_SHARED_LIBS)
    add_library(${name} SHARED ${_srcs} ${_hdrs})
  else()
    add_library(${name} STATIC ${_srcs} ${_hdrs})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  tv_unity(${name})
  # Once the folder has said what the library links (and whether moc runs).
  list(LENGTH _srcs _count)
  # (EVAL: a deferred call's arguments are otherwise read when it runs.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tv_library_pch [[${name}]] [[${_count}]])")
endfunction()

# Precompiled header of a library, where it pays: only a library compiled as
# several units (more sources than a unity batch, plus moc's file) parses its
# common headers more than once. What it holds follows the links: the standard
# headers for every library, Qt's core classes for those on Qt, FFmpeg's for
# those on FFmpeg. A library whose sources share one unity batch gets none: a
# header built first would only delay it.
set(TV_PCH_MIN_UNITS 3 CACHE STRING "Compile units from which a library gets a precompiled header")
function(tv_library_pch name count)
  if(NOT TV_PCH)
    return()
  endif()
  get_target_property(_existing ${name} PRECOMPILE_HEADERS)
  if(_existing)
    return()
  endif()
  set(_units ${count})
  if(TV_UNITY AND TV_UNITY_BATCH GREATER 0)
    math(EXPR _units "(${count} + ${TV_UNITY_BATCH} - 1) / ${TV_UNITY_BATCH}")
  elseif(TV_UNITY)
    set(_units 1)
  endif()
  get_target_property(_moc ${name} AUTOMOC)
  if(_moc)
    math(EXPR _units "${_units} + 1")
  endif()
  if(_units LESS TV_PCH_MIN_UNITS)
    return()
  endif()
  set(_headers <string> <vector> <map> <memory> <mutex> <functional> <chrono> <atomic>)
  tv_links_reach(${name} Qt6::Core _qt)
  if(_qt)
    list(APPEND _headers <QObject> <QString> <QList> <QMap> <QVariant> <QSharedPointer> <QMutex> <QThread>)
  endif()
  tv_links_reach(${name} PkgConfig::FFMPEG _ffmpeg)
  if(_ffmpeg)
    list(APPEND _headers ${PROJECT_SOURCE_DIR}/cmake/pch/FFmpegHeaders.h)
  endif()
  target_precompile_headers(${name} PRIVATE ${_headers})
endfunction()

# tv_links_reach(target dependency out): whether target links dependency, directly or through its libraries.
function(tv_links_reach target dependency out)
  set(_seen "")
  set(_todo ${target})
  set(_found OFF)
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t STREQUAL dependency)
      set(_found ON)
      break()
    endif()
    if(NOT TARGET ${_t} OR _t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    get_target_property(_type ${_t} TYPE)
    set(_links "")
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_direct ${_t} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    get_target_property(_interface ${_t} INTERFACE_LINK_LIBRARIES)
    if(_interface)
      list(APPEND _links ${_interface})
    endif()
    foreach(_l IN LISTS _links)
      if(_l STREQUAL dependency)
        set(_found ON)
        break()
      endif()
      if(TARGET ${_l})
        list(APPEND _todo ${_l})
      endif()
    endforeach()
    if(_found)
      break()
    endif()
  endwhile()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# Unity build of a library: its sources compiled TV_UNITY_BATCH at a time, so
# the headers they share are parsed once per batch. File-local names must then
# be unique within the library; a source that cannot be batched is marked
#   set_source_files_properties(X.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
function(tv_unity name)
  if(TV_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TV_UNITY_BATCH})
  endif()
endfunction()

# The test programs' own sources are compiled without optimisation: they are
# mostly GoogleTest expansions, which take a third longer to build at -O2 and
# gain nothing from it. The libraries under test keep the build type's flags.
set(TV_TEST_OPTIMIZE "-O0" CACHE STRING "Optimisation flag of the test programs' own sources (empty: the build type's)")
# Line tables only: enough for a failure's stack, and a fifth quicker to build
# than full debug information (-DTV_TEST_DEBUG_INFO=-g for a debugger).
set(TV_TEST_DEBUG_INFO "-g1" CACHE STRING "Debug information of the test programs' own sources")

function(tv_test name)
  cmake_parse_arguments(ARG "GUI;WIDGETS;OWN_MAIN" "TIMEOUT;RESOURCE_LOCK" "LIBS;ENV;SOURCES;SEPARATE" ${ARGN})
  if(ARG_SOURCES)
    set(_srcs ${ARG_SOURCES})
  else()
    file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  # Whether this build folder builds and runs the program is decided here only
  # (tv_test_in_this_build); a program left out is still declared, so that the
  # lines after tv_test in a CMakeLists (include folders, definitions) work.
  tv_test_in_this_build(${name} _built "${ARG_LIBS}")
  if(_built)
    # Also when the tests folder is left out of `all` (TV_ALL_TESTS off).
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL OFF)
  else()
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  # The shared main (an application object for the run); GUI asks for a QGuiApplication,
  # WIDGETS for a QApplication; OWN_MAIN programs bring theirs (a display server
  # to start before the application object, say).
  if(ARG_OWN_MAIN)
    set(_main "")
  elseif(ARG_WIDGETS AND TARGET tv_test_main_widgets)
    set(_main tv_test_main_widgets)
  elseif(ARG_GUI AND TARGET tv_test_main_gui)
    set(_main tv_test_main_gui)
  else()
    set(_main tv_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${_main} GTest::gmock GTest::gtest)
  target_compile_options(${name} PRIVATE ${TV_TEST_OPTIMIZE} ${TV_TEST_DEBUG_INFO})
  tv_test_pch(${name} "${_main}")
  if(TV_UNITY AND TV_UNITY_TESTS)
    # Test sources are compiled a batch at a time like the libraries'; those
    # named SEPARATE have file-local helpers that clash with another file's.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TV_UNITY_TEST_BATCH})
    foreach(_src IN LISTS ARG_SEPARATE)
      set_source_files_properties(${_src} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
  if(NOT _built)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # The tests compare the English texts: whatever the machine's language, they
  # and the programs they start run in the C locale unless a test sets another.
  set(_env "QT_QPA_PLATFORM=offscreen;TV_SOURCE_DIR=${PROJECT_SOURCE_DIR};TV_BINARY_DIR=${PROJECT_BINARY_DIR};LANG=C.UTF-8;LC_ALL=;LC_MESSAGES=;LANGUAGE=;${ARG_ENV}")
  if(TV_TSAN)
    list(APPEND _env "TSAN_OPTIONS=${TV_TSAN_OPTIONS}")
  endif()
  tv_test_environment(${name} "${_env}")
  # RESOURCE_LOCK: cases (and shards) of programs naming the same lock never run at once (a fixed port, say).
  set(_lock "")
  if(ARG_RESOURCE_LOCK)
    set(_lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  # Test names are the case names the tests give, without the parameter dump
  # (raw bytes and addresses otherwise end up in the ctest names).
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${_env}" ${_lock})
  tv_test_shards(${name} "${_env}" "${ARG_RESOURCE_LOCK}")
endfunction()

# Which test programs a build folder builds (into `all`) and runs:
# - every one, unless TV_ALL_TESTS is off: make test's plain build then builds
#   only those named in TV_PLAIN_BUILD_TESTS (tests/CMakeLists.txt), the
#   sanitizer build all of them, so that each program is compiled once;
# - not one that links a library this configuration leaves out (with TV_GUI
#   off, the ThreadSanitizer build has no gui_main): it stays out of the build.
function(tv_test_in_this_build name out libs)
  set(_in ON)
  if(NOT TV_ALL_TESTS AND NOT name IN_LIST TV_PLAIN_BUILD_TESTS)
    set(_in OFF)
  endif()
  if(NOT TV_GUI)
    foreach(_lib IN LISTS libs)
      if(NOT _lib MATCHES "::" AND NOT TARGET ${_lib})
        message(STATUS "${name} left out: it needs ${_lib}, which this configuration does not build")
        set(_in OFF)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${_in} PARENT_SCOPE)
endfunction()

# The per-case tests that gtest_discover_tests writes carry only the first
# entry of an ENVIRONMENT list (CMake 3.25 splits the rest into arguments of
# their own), so a test run case by case lost TZ and the folders. The program
# sets its environment itself before main instead, as ctest would have.
function(tv_test_environment name env)
  set(_calls "")
  foreach(_entry IN LISTS env)
    if(_entry MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$")
      set(_value "${CMAKE_MATCH_2}")
      string(REPLACE "\\" "\\\\" _value "${_value}")
      string(REPLACE "\"" "\\\"" _value "${_value}")
      string(APPEND _calls "        setenv(\"${CMAKE_MATCH_1}\", \"${_value}\", 1);\n")
    endif()
  endforeach()
  set(_src ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cpp)
  file(GENERATE OUTPUT ${_src} CONTENT "// Generated: the test program's environment.
#include <cstdlib>
namespace
{
struct TestProgramEnvironment {
    TestProgramEnvironment()
    {
${_calls}    }
} testProgramEnvironment;
} // namespace
")
  target_sources(${name} PRIVATE ${_src})
  set_source_files_properties(${_src} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON GENERATED ON)
endfunction()

# ctest runs each test case in a process of its own, which is what one wants
# while working on a few of them. Starting a test program costs up to half a
# second (the dynamic linking of FFmpeg and Qt), more than most cases take, so
# a whole run (make test) sets TV_TEST_SHARDS=n in ctest's environment instead:
# each program then runs as n GoogleTest shards, every case once, each shard
# writing its case times to Testing/gtest/<program>-<shard>.json. The choice is
# made when ctest reads the test list, so one build folder serves both.
set(TV_TEST_SHARD_TIMEOUT 900 CACHE STRING "Time-out of one shard of a test program (seconds)")

function(tv_test_shards name env lock)
  set(_lock_property "")
  if(lock)
    set(_lock_property "RESOURCE_LOCK ${lock}")
  endif()
  # gtest_discover_tests has just added the include file that lists the cases;
  # it is read through a wrapper that picks the cases or the shards.
  get_property(_includes DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  list(POP_BACK _includes _cases)
  # gtest_discover_tests' own name for the file it writes the list into.
  string(REPLACE "_include.cmake" "_tests.cmake" _cases_list "${_cases}")
  set(_wrapper ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  set(_json ${PROJECT_BINARY_DIR}/Testing/gtest/${name})
  file(GENERATE OUTPUT ${_wrapper} CONTENT "\
if(\"\$ENV{TV_TEST_SHARDS}\" MATCHES \"^[1-9][0-9]*$\")
  math(EXPR _last \"\$ENV{TV_TEST_SHARDS} - 1\")
  foreach(_i RANGE \${_last})
    add_test(\"${name}/\${_i}\" [=[$<TARGET_FILE:${name}>]=])
    set_tests_properties(\"${name}/\${_i}\" PROPERTIES
      WORKING_DIRECTORY [=[${CMAKE_CURRENT_BINARY_DIR}]=]
      TIMEOUT ${TV_TEST_SHARD_TIMEOUT} ${_lock_property}
      ENVIRONMENT \"GTEST_TOTAL_SHARDS=\$ENV{TV_TEST_SHARDS};GTEST_SHARD_INDEX=\${_i};GTEST_OUTPUT=json:${_json}-\${_i}.json;${env}\")
  endforeach()
else()
  # A program the loader refuses would stop ctest in the listing of its cases
  # (a CMake error naming no test, and no other test run): it is tried first
  # whenever its list is to be read again, once more when that fails (a loaded
  # machine can pass the time limit), and one that still does not start is a
  # failed test of its own name that shows why; its cases are read otherwise.
  set(_exe [=[$<TARGET_FILE:${name}>]=])
  set(_list [=[${_cases_list}]=])
  set(_starts ON)
  if(EXISTS \"\${_exe}\" AND (NOT EXISTS \"\${_list}\" OR NOT \"\${_list}\" IS_NEWER_THAN \"\${_exe}\"))
    foreach(_try 1 2)
      execute_process(COMMAND \"\${_exe}\" --gtest_list_tests RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _why TIMEOUT 60)
      if(_rc EQUAL 0)
        break()
      endif()
    endforeach()
    if(NOT _rc EQUAL 0)
      set(_starts OFF)
      string(STRIP \"\${_why}\" _why)
      add_test(\"${name}/starts\" [=[${CMAKE_COMMAND}]=] -E echo \"${name} did not list its cases (\${_rc}): \${_why}\")
      set_tests_properties(\"${name}/starts\" PROPERTIES WILL_FAIL ON)
    endif()
  endif()
  if(_starts)
    include([=[${_cases}]=])
  endif()
endif()
")
  list(APPEND _includes ${_wrapper})
  set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES ${_includes})
endfunction()

# Precompiled headers of the test programs, each built once by a host program
# with the flags of the test programs and reused by the others: GoogleTest,
# which every test source includes and which is most of the parsing of a small
# one; for the widget tests (on the widgets main) also the Qt classes nearly all
# of them include, which are most of the parsing of theirs. The other tests
# leave Qt out: only some of them use it, and a header twice the size costs
# more to load than it saves.
function(tv_test_pch name main)
  if(NOT TV_PCH)
    return()
  endif()
  set(_headers <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <thread> <functional> <map>)
  if(main STREQUAL "tv_test_main_widgets")
    set(_host tv_test_pch_host_widgets)
    list(APPEND _headers <QObject> <QString> <QStringList> <QList> <QVariant> <QSharedPointer> <QPointer> <QMutex>
         <QThread> <QTimer> <QEvent> <QEventLoop> <QCoreApplication> <QImage> <QPainter> <QApplication> <QWidget>)
  else()
    set(_host tv_test_pch_host)
    set(main tv_test_main)
  endif()
  if(NOT TARGET ${_host})
    # Its main is the test programs' main, whose definitions it shares.
    set(_src ${PROJECT_BINARY_DIR}/${_host}.cpp)
    file(CONFIGURE OUTPUT ${_src} CONTENT "// Builds the test programs' precompiled header.\n")
    add_executable(${_host} ${_src})
    target_link_libraries(${_host} PRIVATE ${main} GTest::gmock GTest::gtest)
    target_compile_options(${_host} PRIVATE ${TV_TEST_OPTIMIZE} ${TV_TEST_DEBUG_INFO})
    target_precompile_headers(${_host} PRIVATE ${_headers})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${_host})
  # A header gcc cannot use is otherwise skipped without a word.
  target_compile_options(${name} PRIVATE -Winvalid-pch)
endfunction()

# Fuzz targets: with TV_FUZZ (clang) a libFuzzer binary; otherwise a replay
# driver that feeds every file of the seed corpus once, which the sanitizer
# build runs as a test. Without sanitizers a replay finds little more than the
# sanitizer pass does, so it is built there only with TV_FUZZ_REPLAY.
function(tv_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TV_FUZZ AND NOT TV_SANITIZE AND NOT TV_FUZZ_REPLAY)
    return()
  endif()
  set(_corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(TV_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    if(NOT TARGET tv_fuzz_replay)
      # The replay main is compiled once for all the targets.
      add_library(tv_fuzz_replay OBJECT ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tv_fuzz_replay)
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${_corpus})
    set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT 300)
    if(TV_TSAN)
      set_tests_properties(fuzz_replay.${name} PROPERTIES ENVIRONMENT "TSAN_OPTIONS=${TV_TSAN_OPTIONS}")
    endif()
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# A lean precompiled header for libraries built on Qt (the Qt headers are most
# of their compile time). Call after tv_library: tv_qt_pch(support).
function(tv_qt_pch name)
  if(TV_PCH)
    target_precompile_headers(${name} PRIVATE <QObject> <QString> <QList> <QSharedPointer> <QMutex> <QThread>)
  endif()
endfunction()
