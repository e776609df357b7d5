# Scenes drawn by ffmpeg with the tests' plate scene builder; tesseract is the
# OCR baseline of the accuracy harness.
tv_bench(bench_plate_reading SOURCES bench_plate_reading.cpp LIBS media_plates tv_test_support Qt6::Core)
