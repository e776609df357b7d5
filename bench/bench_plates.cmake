tv_bench(bench_plates SOURCES bench_plates.cpp LIBS media_plates)
