# The recording server's answers and event documents, one target per reader.
foreach(_t features stream_list ptz_capacity presets guard_tours door_state events)
  tv_fuzz(fuzz_server_${_t} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_server_${_t}.cpp LIBS devices_server)
endforeach()
