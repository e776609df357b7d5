if(TARGET gui_config)
  tv_bench(bench_config_devices_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_config_devices_filter.cpp
           LIBS gui_config)
endif()
