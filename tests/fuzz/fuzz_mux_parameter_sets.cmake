tv_fuzz(fuzz_mux_parameter_sets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mux_parameter_sets.cpp LIBS media_output)
