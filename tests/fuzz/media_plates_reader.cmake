tv_fuzz(fuzz_plate_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_plate_reader.cpp LIBS media_plates)
