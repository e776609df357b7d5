tv_bench(bench_database SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_database.cpp LIBS database Qt6::Sql)
