# The search-event manager's merge of result lists into the model under the
# panel's two proxies and views.
if(TARGET gui_search)
  tv_bench(bench_search_merge SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_search_merge.cpp LIBS gui_search)
endif()
