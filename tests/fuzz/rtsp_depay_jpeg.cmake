tv_fuzz(fuzz_rtsp_depay_jpeg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rtsp_depay_jpeg.cpp LIBS media_access_rtsp)
