if(TARGET gui_config)
  tv_bench(bench_config_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_config_import.cpp
           LIBS gui_config devices_registry database Qt6::Sql)
endif()
