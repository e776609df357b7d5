tv_bench(bench_device_manager SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_device_manager.cpp
         LIBS services_threads app_registry devices_io tv_test_support Qt6::Core)
