tv_bench(bench_video_backup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_video_backup.cpp
         LIBS services_threads app_registry tv_test_support Qt6::Core Qt6::Network)
