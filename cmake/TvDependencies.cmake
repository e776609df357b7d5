# Third-party packages, all from Debian (scripts/install-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
if(TV_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Gui is always needed: pictures (QImage, QPainter) are made off screen by non-widget code too;
# Multimedia too: the module table names the Qt audio modules in every build.
set(TV_QT_COMPONENTS Core Gui Network Xml Sql Test Concurrent Multimedia)
if(TV_GUI)
  list(APPEND TV_QT_COMPONENTS Widgets OpenGL OpenGLWidgets LinguistTools)
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS ${TV_QT_COMPONENTS})
set(CMAKE_AUTOMOC OFF)

pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavfilter libavutil libswscale libswresample)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-shm)

find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4)
find_library(OPENCV_CORE_LIB opencv_core)
find_library(OPENCV_IMGPROC_LIB opencv_imgproc)
find_library(OPENCV_ML_LIB opencv_ml)
if(OPENCV_INCLUDE_DIR AND OPENCV_CORE_LIB)
  add_library(tv_opencv INTERFACE)
  target_include_directories(tv_opencv SYSTEM INTERFACE ${OPENCV_INCLUDE_DIR})
  target_link_libraries(tv_opencv INTERFACE ${OPENCV_CORE_LIB} ${OPENCV_IMGPROC_LIB} ${OPENCV_ML_LIB})
  add_library(OpenCV::small ALIAS tv_opencv)
endif()
