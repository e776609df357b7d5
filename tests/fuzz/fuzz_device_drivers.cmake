# Device drivers' property walks and PTZ reads against arbitrary answers (fuzz_device_answers.h).
tv_fuzz(fuzz_panasonic_answers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_panasonic_answers.cpp LIBS devices_cameras)
tv_fuzz(fuzz_lg_answers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_lg_answers.cpp LIBS devices_cameras)
tv_fuzz(fuzz_arecont_params SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_arecont_params.cpp LIBS devices_cameras)
tv_fuzz(fuzz_mobotix_identity SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mobotix_identity.cpp LIBS devices_cameras)
tv_fuzz(fuzz_samsung_properties SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_samsung_properties.cpp LIBS devices_cameras)
tv_fuzz(fuzz_dlink_info_presets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dlink_info_presets.cpp LIBS devices_cameras)
tv_fuzz(fuzz_axis_ptz_lines SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_axis_ptz_lines.cpp LIBS devices_axis)
