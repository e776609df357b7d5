tv_fuzz(fuzz_analysis_server_json SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_analysis_server_json.cpp LIBS devices_io)
tv_fuzz(fuzz_safezone_metadata SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_safezone_metadata.cpp LIBS devices_io)
