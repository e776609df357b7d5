tv_fuzz(fuzz_dummy_demux SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dummy_demux.cpp LIBS media_modules)
