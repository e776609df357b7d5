tv_fuzz(fuzz_mdns_response SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mdns_response.cpp LIBS devices_discovery)
