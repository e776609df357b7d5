# Sixteen live 1080p streams of the RTSP peer in the real grid on Xvfb, beside
# sixteen bare decodes; the peers and the view builder as the media tests have them,
# and HikVision cameras of the fake device played through the media item manager.
if(TARGET gui_media AND TARGET tv_test_acquisition)
  tv_bench(bench_grid_display SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_grid_display.cpp
           LIBS gui_media devices_hikvision tv_test_devices tv_test_acquisition tv_test_support PkgConfig::FFMPEG)
  target_include_directories(bench_grid_display PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui/media)
endif()
