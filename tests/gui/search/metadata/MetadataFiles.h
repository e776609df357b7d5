#pragma once
// AVI recordings written by the program's AVI writer with chosen frame times
// and motion grids, for the metadata-file analysis.

#include "toolkit/core/Block8.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MetadataTest
{

// Frame times count from this second.
constexpr int64_t T0 = 1700000000;
// The grid of the files: 32 x 32 blocks.
constexpr int GridBits = 1024;

TkCore::Timeval at(int64_t ms);

// What a frame's motion grid holds; Audio is a G.711 audio frame instead of a picture.
enum class Grid { Match, Miss, None, Audio };

struct Frame {
    int64_t ms;
    Grid grid;
};

// The searched area: blocks 0 to 7 of the grid (a Match grid sets block 3,
// a Miss grid block 900).
TkCore::Block8 searchedArea(int bits = GridBits);
TkCore::Block8 frameGrid(Grid grid, int bits = GridBits);

// A small JPEG picture of every frame (made once by ffmpeg).
const std::vector<uint8_t> &picture();

// Writes the frames to path; false when the writer fails.
bool writeRecording(const std::string &path, const std::vector<Frame> &frames, int gridBits = GridBits);

} // namespace MetadataTest
