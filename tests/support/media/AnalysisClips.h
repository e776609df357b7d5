#pragma once
// ffmpeg clips of the video analysers' end-to-end tests: a 60 x 40 box (plain
// or checkered) moving over a still grey 640 x 360 background, absent for the
// first second so that the motion analysers learn the background first; the
// same scene as a lavfi graph for a live server.

#include "media/types/FrameBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace FhTest
{

// The box's path: y = 160, x = 20 + 150 (t - 1) left to right (6 px a frame),
// 560 - 150 (t - 1) right to left, or 290 for a still box; 125 frames at 25 fps.
enum class BoxMotion { LeftToRight, RightToLeft, Still };
std::string boxClipInputs(BoxMotion motion, bool checkered);
// Two plain boxes crossing each other's way, 120 lines between them: one at
// y = 80 going right, one at y = 240 going left; 125 frames.
std::string twoBoxClipInputs();
// The plain left-to-right box as one lavfi graph (for AcqTest::startMjpegGraphServer).
std::string boxGraph();

// The clip of the inputs encoded as MJPEG or H.264 (no B-frames,
// a key frame every second) and cut into frame buffers.
std::vector<std::unique_ptr<FrameBuffer>> clipBuffers(const std::string &inputs, bool h264);

} // namespace FhTest
