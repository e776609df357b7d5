tv_fuzz(fuzz_dahua_event_record SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dahua_event_record.cpp LIBS devices_dahua)
tv_fuzz(fuzz_dahua_preset_lines SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dahua_preset_lines.cpp LIBS devices_dahua)
tv_fuzz(fuzz_dahua_loader_answers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dahua_loader_answers.cpp LIBS devices_dahua)
