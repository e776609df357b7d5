tv_fuzz(fuzz_rtsp_sdp SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rtsp_sdp.cpp LIBS media_access_rtsp)
