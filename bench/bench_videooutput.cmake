tv_bench(bench_videooutput SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_videooutput.cpp LIBS media_output_video PkgConfig::XCB)
