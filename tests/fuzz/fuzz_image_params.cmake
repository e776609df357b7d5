tv_fuzz(fuzz_image_params SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_image_params.cpp LIBS model)
