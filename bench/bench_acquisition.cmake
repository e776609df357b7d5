tv_bench(bench_acquisition SOURCES bench_acquisition.cpp LIBS acquisition Qt6::Core)
