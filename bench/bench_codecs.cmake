tv_bench(bench_codecs SOURCES bench_codecs.cpp LIBS media_modules)
