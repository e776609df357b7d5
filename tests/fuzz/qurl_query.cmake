tv_fuzz(fuzz_qurl_query SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_qurl_query.cpp LIBS support)
