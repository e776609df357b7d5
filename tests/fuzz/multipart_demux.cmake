tv_fuzz(fuzz_multipart_demux SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_multipart_demux.cpp LIBS media_modules_demux)
