tv_fuzz(fuzz_xml_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_xml_reader.cpp LIBS tk_system)
