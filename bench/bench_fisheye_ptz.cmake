# The clip is made by the tests' shared media helpers.
if(TARGET gui_stream_controllers)
  tv_bench(bench_fisheye_ptz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_fisheye_ptz.cpp
           LIBS gui_stream_controllers app_registry tv_test_media)
endif()
