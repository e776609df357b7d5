tv_fuzz(fuzz_base64_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_base64_decode.cpp LIBS tk_core)
