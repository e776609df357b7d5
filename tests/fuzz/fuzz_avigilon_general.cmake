tv_fuzz(fuzz_avigilon_general SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_avigilon_general.cpp LIBS devices_cameras)
