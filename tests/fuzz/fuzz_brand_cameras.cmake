tv_fuzz(fuzz_bosch_rcp SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_bosch_rcp.cpp LIBS devices_cameras)
tv_fuzz(fuzz_sony_inquiry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_sony_inquiry.cpp LIBS devices_cameras)
tv_fuzz(fuzz_vivotek_params SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_vivotek_params.cpp LIBS devices_cameras)
