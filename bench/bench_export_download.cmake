tv_bench(bench_export_download SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_export_download.cpp
         LIBS services_threads tv_test_support Qt6::Core)
