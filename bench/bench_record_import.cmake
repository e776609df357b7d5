tv_bench(bench_record_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_record_import.cpp LIBS records)
