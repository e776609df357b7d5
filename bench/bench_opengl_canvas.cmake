if(TARGET gui_stream)
  tv_bench(bench_opengl_canvas SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_opengl_canvas.cpp LIBS gui_stream media_filters
           Qt6::OpenGLWidgets Qt6::Test)
endif()
