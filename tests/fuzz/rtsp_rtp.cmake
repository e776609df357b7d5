tv_fuzz(fuzz_rtsp_rtp SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rtsp_rtp.cpp LIBS media_access_rtsp)
