tv_fuzz(fuzz_key_frames SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_key_frames.cpp LIBS media_types)
