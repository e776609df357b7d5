tv_bench(bench_textformats SOURCES bench_textformats.cpp LIBS tk_system)
