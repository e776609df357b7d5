if(TARGET gui_stream)
  tv_bench(bench_media_grid SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_media_grid.cpp LIBS gui_stream)
endif()
