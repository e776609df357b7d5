# The overview tiles of the search panel's thumbnail list.
if(TARGET gui_search)
  tv_bench(bench_search_tiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_search_tiles.cpp LIBS gui_search)
endif()
