tv_fuzz(fuzz_rtsp_depay_mpeg4 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rtsp_depay_mpeg4.cpp LIBS media_access_rtsp)
