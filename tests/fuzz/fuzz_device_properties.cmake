tv_fuzz(fuzz_device_properties SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_device_properties.cpp LIBS devices_model)
