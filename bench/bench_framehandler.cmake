tv_bench(bench_framehandler SOURCES bench_framehandler.cpp LIBS acquisition)
