# The clips are made and cut by the tests' shared media helpers.
if(TARGET gui_stream_controllers)
  tv_bench(bench_cell_controller SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_cell_controller.cpp
           LIBS gui_stream_controllers app_registry tv_test_media)
endif()
