tv_fuzz(fuzz_mxpeg_packetizer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mxpeg_packetizer.cpp LIBS media_modules)
