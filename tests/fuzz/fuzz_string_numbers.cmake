tv_fuzz(fuzz_string_numbers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_string_numbers.cpp LIBS tk_core)
