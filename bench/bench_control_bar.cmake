# The control bar's handling of a synchronisation pass's recorded periods.
if(TARGET gui_stream_controllers)
  tv_bench(bench_control_bar SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_control_bar.cpp LIBS gui_stream_controllers)
endif()
