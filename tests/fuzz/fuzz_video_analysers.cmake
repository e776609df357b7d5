tv_fuzz(fuzz_video_analysers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_video_analysers.cpp LIBS media_analysis)
