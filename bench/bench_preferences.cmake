tv_bench(bench_preferences SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_preferences.cpp LIBS model)
