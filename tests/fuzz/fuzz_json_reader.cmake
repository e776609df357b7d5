tv_fuzz(fuzz_json_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_json_reader.cpp LIBS tk_system)
