tv_bench(bench_multipart SOURCES bench_multipart.cpp LIBS tk_system)
# Counts the parser's heap allocations per part.
target_link_options(bench_multipart PRIVATE -Wl,--wrap=malloc -Wl,--wrap=realloc)
