if(TARGET gui_config_views)
  tv_bench(bench_config_devices SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_config_devices.cpp LIBS gui_config_views)
endif()
