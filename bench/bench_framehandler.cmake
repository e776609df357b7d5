# The clips are made and cut by the frame handler tests' own helpers.
tv_bench(bench_framehandler SOURCES bench_framehandler.cpp ${PROJECT_SOURCE_DIR}/tests/acquisition/MediaClips.cpp
         LIBS acquisition tv_test_support)
