tv_fuzz(fuzz_rtsp_depay_h263 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rtsp_depay_h263.cpp LIBS media_access_rtsp)
