# The application event filters' cost on every event of the GUI thread.
if(TARGET gui_main)
  tv_bench(bench_event_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_event_filter.cpp LIBS gui_main)
endif()
