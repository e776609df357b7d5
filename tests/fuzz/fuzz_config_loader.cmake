# The configuration loader from bytes, its map pictures staged into a temporary maps folder.
tv_fuzz(fuzz_config_loader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_config_loader.cpp LIBS config devices_registry)
