if(TARGET gui_models)
  tv_bench(bench_search_results SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_search_results.cpp LIBS gui_models)
endif()
