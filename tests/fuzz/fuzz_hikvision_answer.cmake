tv_fuzz(fuzz_hikvision_answer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_hikvision_answer.cpp LIBS devices_discovery)
