tv_bench(bench_applog SOURCES bench_applog.cpp LIBS support)
