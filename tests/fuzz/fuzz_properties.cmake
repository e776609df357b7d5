tv_fuzz(fuzz_properties SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_properties.cpp LIBS tk_core)
