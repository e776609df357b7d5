tv_fuzz(fuzz_metadata_search SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_metadata_search.cpp LIBS search_metadata)
