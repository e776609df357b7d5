tv_fuzz(fuzz_h264_packetizer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_h264_packetizer.cpp LIBS media_modules)
