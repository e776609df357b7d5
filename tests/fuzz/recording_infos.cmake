tv_fuzz(fuzz_recording_infos SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_recording_infos.cpp LIBS media_access)
tv_fuzz(fuzz_avformat_access SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_avformat_access.cpp LIBS media_access)
tv_fuzz(fuzz_foxstream_answers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_foxstream_answers.cpp LIBS media_access devices_io)
tv_fuzz(fuzz_tcp_access_answers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tcp_access_answers.cpp LIBS media_access)
