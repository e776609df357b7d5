if(TARGET gui_config)
  tv_bench(bench_startup_items SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_startup_items.cpp LIBS gui_config)
endif()
