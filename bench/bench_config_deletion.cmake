if(TARGET gui_config)
  tv_bench(bench_config_deletion SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_config_deletion.cpp
           LIBS gui_config devices_registry database Qt6::Sql)
endif()
