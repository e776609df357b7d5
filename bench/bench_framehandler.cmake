# The clips are made and cut by the tests' shared media helpers.
tv_bench(bench_framehandler SOURCES bench_framehandler.cpp LIBS acquisition_frames app_registry tv_test_media)
