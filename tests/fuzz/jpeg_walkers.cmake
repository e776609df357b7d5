tv_fuzz(fuzz_jpeg_walkers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_jpeg_walkers.cpp LIBS media_types)
