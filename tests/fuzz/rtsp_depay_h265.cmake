tv_fuzz(fuzz_rtsp_depay_h265 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rtsp_depay_h265.cpp LIBS media_access_rtsp)
