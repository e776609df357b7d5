tv_bench(bench_values SOURCES bench_values.cpp LIBS tk_core)
