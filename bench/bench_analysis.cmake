tv_bench(bench_analysis SOURCES bench_analysis.cpp LIBS media_analysis)
