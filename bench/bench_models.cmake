if(TARGET gui_models)
  tv_bench(bench_models SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_models.cpp LIBS gui_models)
endif()
