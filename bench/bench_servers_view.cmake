# The servers view controller's quiet refresh in place, and the exports
# package's copy against cp -r.
if(TARGET gui_search)
  tv_bench(bench_servers_view SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_servers_view.cpp LIBS gui_search)
endif()
