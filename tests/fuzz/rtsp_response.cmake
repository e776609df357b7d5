tv_fuzz(fuzz_rtsp_response SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rtsp_response.cpp LIBS media_access_rtsp)
