tv_fuzz(fuzz_foxstream_demux SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_foxstream_demux.cpp LIBS media_modules_demux)
