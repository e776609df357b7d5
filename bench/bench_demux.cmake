tv_bench(bench_demux SOURCES bench_demux.cpp LIBS media_modules_demux)
# Counts heap allocations per part.
target_link_options(bench_demux PRIVATE -Wl,--wrap=malloc -Wl,--wrap=realloc -Wl,--wrap=calloc)
