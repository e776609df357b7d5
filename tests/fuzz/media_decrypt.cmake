tv_fuzz(fuzz_media_decrypt SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_media_decrypt.cpp LIBS acquisition_frames)
