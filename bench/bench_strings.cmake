tv_bench(bench_strings SOURCES bench_strings.cpp LIBS tk_core)
