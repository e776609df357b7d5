tv_fuzz(fuzz_h265_stream SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_h265_stream.cpp LIBS media_types)
