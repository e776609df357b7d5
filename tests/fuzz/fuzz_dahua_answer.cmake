tv_fuzz(fuzz_dahua_answer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dahua_answer.cpp LIBS devices_discovery)
