tv_fuzz(fuzz_ftp_listing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ftp_listing.cpp LIBS support_ftp)
