tv_fuzz(fuzz_system_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_system_files.cpp LIBS tk_system)
