tv_bench(bench_model_controller SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_model_controller.cpp
         LIBS devices_server_client Qt6::Network)
