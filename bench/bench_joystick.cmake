tv_bench(bench_joystick SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_joystick.cpp LIBS devices_io)
