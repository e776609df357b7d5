# A camera cell of a 4 x 4 wall maximised and restored through the media item
# manager on Xvfb, against the RTSP peer and the fake HikVision device as the
# grid benchmark has them: the switch to the main stream, blank samples of the
# cell on the screen, and the other cells a settled zoom restarts; a camera
# killed during a maximise, one down through a restore, and a wall whose
# cameras come up late.
if(TARGET gui_media AND TARGET tv_test_acquisition)
  tv_bench(bench_maximise_switch SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_maximise_switch.cpp
           LIBS gui_media devices_hikvision tv_test_devices tv_test_acquisition tv_test_support PkgConfig::FFMPEG)
  target_include_directories(bench_maximise_switch PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui/media)
endif()
