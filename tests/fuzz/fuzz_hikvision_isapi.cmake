tv_fuzz(fuzz_hikvision_isapi SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_hikvision_isapi.cpp LIBS devices_hikvision)
