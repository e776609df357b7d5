tv_fuzz(fuzz_values_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_values_text.cpp LIBS tk_core)
