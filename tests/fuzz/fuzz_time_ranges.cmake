tv_fuzz(fuzz_time_ranges SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_time_ranges.cpp LIBS support)
