tv_fuzz(fuzz_service_answers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_service_answers.cpp LIBS app_services)
