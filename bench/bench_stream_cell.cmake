if(TARGET gui_stream)
  tv_bench(bench_stream_cell SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_stream_cell.cpp LIBS gui_stream)
endif()
