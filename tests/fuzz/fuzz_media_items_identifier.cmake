tv_fuzz(fuzz_media_items_identifier SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_media_items_identifier.cpp LIBS model)
