if(TARGET app_main)
  tv_bench(bench_startup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_startup.cpp LIBS app_main Qt6::Sql)
endif()
