tv_bench(bench_renderer SOURCES bench_renderer.cpp LIBS acquisition media_output)
