if(TARGET gui_config)
  tv_bench(bench_config_purges SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_config_purges.cpp LIBS gui_config)
endif()
