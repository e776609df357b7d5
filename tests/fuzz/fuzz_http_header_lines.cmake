tv_fuzz(fuzz_http_header_lines SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_http_header_lines.cpp LIBS media_access)
