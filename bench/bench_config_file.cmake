tv_bench(bench_config_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_config_file.cpp
         LIBS config devices_registry Qt6::Gui Qt6::Xml PkgConfig::TURBOJPEG)
