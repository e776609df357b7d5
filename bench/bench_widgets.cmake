if(TARGET gui_widgets AND TARGET gui_widgets_icons)
  tv_bench(bench_widgets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_widgets.cpp LIBS gui_widgets gui_widgets_icons)
endif()
