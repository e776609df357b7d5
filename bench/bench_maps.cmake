if(TARGET gui_widgets_maps)
  tv_bench(bench_maps SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_maps.cpp LIBS gui_widgets_maps)
  target_compile_definitions(bench_maps PRIVATE TV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
