if(TARGET gui_widgets_timebar)
  tv_bench(bench_timebar SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_timebar.cpp LIBS gui_widgets_timebar)
endif()
