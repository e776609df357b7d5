if(TARGET gui_main_views)
  tv_bench(bench_window_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_window_filter.cpp LIBS gui_main_views)
endif()
