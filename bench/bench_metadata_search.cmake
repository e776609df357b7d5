tv_bench(bench_metadata_search
         SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_metadata_search.cpp
                 ${PROJECT_SOURCE_DIR}/tests/gui/search/metadata/MetadataFiles.cpp
         LIBS search_metadata devices_server_client devices_registry app_registry app_paths media_output_writers tv_test_media
              tv_test_support Qt6::Core)
target_include_directories(bench_metadata_search PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui/search/metadata)
