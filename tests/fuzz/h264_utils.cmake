tv_fuzz(fuzz_h264_utils SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_h264_utils.cpp LIBS media_types)
