tv_bench(bench_samsung_events SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_samsung_events.cpp LIBS devices_cameras Qt6::Core)
