tv_bench(bench_configuration SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_configuration.cpp LIBS database Qt6::Sql)
