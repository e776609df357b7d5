# The streams' acquisitions use the real modules, registered by the tests' helpers.
if(TARGET gui_media AND TARGET tv_test_acquisition)
  tv_bench(bench_media_manager SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_media_manager.cpp
           LIBS gui_media tv_test_acquisition)
  target_include_directories(bench_media_manager PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
