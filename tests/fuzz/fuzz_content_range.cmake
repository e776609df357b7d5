tv_fuzz(fuzz_content_range SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_content_range.cpp LIBS services_threads)
