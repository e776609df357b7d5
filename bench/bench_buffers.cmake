tv_bench(bench_buffers SOURCES bench_buffers.cpp LIBS tk_core)
