tv_fuzz(fuzz_decoder_threads_probe SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_decoder_threads_probe.cpp
        LIBS media_modules_codecs)
