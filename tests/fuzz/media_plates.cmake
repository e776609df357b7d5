tv_fuzz(fuzz_plate_profiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_plate_profiles.cpp LIBS media_plates)
