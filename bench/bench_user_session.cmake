tv_bench(bench_user_session SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_user_session.cpp
         LIBS app_services acquisition tv_test_acquisition tv_test_support PkgConfig::CURL Qt6::Core)
