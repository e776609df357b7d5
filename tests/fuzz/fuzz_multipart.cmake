tv_fuzz(fuzz_multipart SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_multipart.cpp LIBS tk_system)
