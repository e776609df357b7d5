tv_fuzz(fuzz_vms_demux SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_vms_demux.cpp LIBS media_modules_demux)
