# The loader's requests are answered by the tests' fake connector.
tv_bench(bench_axis SOURCES bench_axis.cpp LIBS devices_axis tv_test_support)
