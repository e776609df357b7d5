tv_fuzz(fuzz_signature_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_signature_decode.cpp LIBS support)
