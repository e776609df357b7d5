# Parsers of the IO modules' answers (devices/io).
tv_fuzz(fuzz_ipx800_events SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ipx800_events.cpp LIBS devices_io)
tv_fuzz(fuzz_adam_channels SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_adam_channels.cpp LIBS devices_io)
tv_fuzz(fuzz_adam_events SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_adam_events.cpp LIBS devices_io)
