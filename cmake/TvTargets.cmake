# One library per source folder; every .cpp of the folder (not of its
# sub-folders, which are libraries of their own) belongs to it.
#
#   tv_library(tk_core)                     in src/toolkit/core/CMakeLists.txt
#   target_link_libraries(tk_core PUBLIC …)  what it really uses
#
# One GoogleTest executable per test folder, on the shared test main:
#   tv_test(test_tk_core LIBS tk_core tv_test_support)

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
  add_library(${name} STATIC ${_srcs} ${_hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(TV_UNITY AND _srcs)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

function(tv_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "LIBS;ENV;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(_srcs ${ARG_SOURCES})
  else()
    file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  # The shared main (an application object for the run); GUI asks for a QGuiApplication.
  if(ARG_GUI AND TARGET tv_test_main_gui)
    set(_main tv_test_main_gui)
  else()
    set(_main tv_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${_main} GTest::gmock GTest::gtest)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(_tsan_env)
  if(TV_TSAN)
    # One entry: a list would need escaping through gtest_discover_tests.
    set(_tsan_env ENVIRONMENT_MODIFICATION "TSAN_OPTIONS=set:${TV_TSAN_OPTIONS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${_tsan_env}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TV_SOURCE_DIR=${PROJECT_SOURCE_DIR};TV_BINARY_DIR=${PROJECT_BINARY_DIR};${ARG_ENV}")
endfunction()

# Fuzz targets: with TV_FUZZ (clang) a libFuzzer binary; otherwise a replay
# driver that feeds every file of the seed corpus once, which the sanitizer
# build runs as a test.
function(tv_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(_corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(TV_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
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
