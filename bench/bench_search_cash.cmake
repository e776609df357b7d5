# The cash-register detail of a selected search result, against the fake recording server.
if(TARGET gui_search)
  tv_bench(bench_search_cash SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_search_cash.cpp
           LIBS gui_search devices_registry tv_test_devices tv_test_acquisition tv_test_support Qt6::Network)
  target_include_directories(bench_search_cash PRIVATE ${PROJECT_SOURCE_DIR}/tests
                                                       ${PROJECT_SOURCE_DIR}/tests/gui/search/events)
endif()
