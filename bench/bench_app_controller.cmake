tv_bench(bench_app_controller SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_app_controller.cpp
         LIBS app_controller devices_registry Qt6::Sql)
