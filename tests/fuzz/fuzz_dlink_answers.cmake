tv_fuzz(fuzz_dlink_stream_info SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dlink_stream_info.cpp LIBS devices_cameras)
tv_fuzz(fuzz_dlink_ptz_pos SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dlink_ptz_pos.cpp LIBS devices_cameras)
