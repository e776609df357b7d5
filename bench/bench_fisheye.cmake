tv_bench(bench_fisheye SOURCES bench_fisheye.cpp LIBS media_filters)
