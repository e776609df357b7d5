tv_bench(bench_ftp_upload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_ftp_upload.cpp
         LIBS support_ftp tv_test_support Qt6::Core)
