# The map tile decoder is compiled in alone: the fuzz build has no GUI libraries.
tv_fuzz(fuzz_map_tile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_map_tile.cpp
        ${PROJECT_SOURCE_DIR}/src/gui/widgets/maps/MapTileDecoder.cpp LIBS Qt6::Gui)
if(TARGET fuzz_map_tile)
  target_include_directories(fuzz_map_tile PRIVATE ${PROJECT_SOURCE_DIR}/src)
endif()
