tv_bench(bench_videofilter SOURCES bench_videofilter.cpp LIBS media_filters)
