#pragma once
// The character stages shared by plate recognition and the reference table's
// generator: the height filter of character candidates, the refinement of a
// character box from its row and column profiles, the preprocessing of a plate
// chunk and the per-character steps that turn a cell into the classifier's
// 20 x 30 sample. With a report, the steps write their cells of the report's
// character row; without one they write nothing and give the same results.

#include "media/plates/PlateCandidates.h"
#include "toolkit/core/Vector.h"

#include <opencv2/core.hpp>

class ANPR2Report;

namespace TvPlates
{

constexpr float kHeightHintLow = 0.8f;
constexpr float kHeightHintHigh = 1.2f;
constexpr float kMinWidthOfMedian = 0.6f;
constexpr float kMinHeightOfMedian = 0.86f;
constexpr float kMaxHeightOfMedian = 1.12f;
constexpr float kProfileRatio = 0.1f; // level 26 of the row and column means
constexpr int kMinCharArea = 80;      // area must exceed it
constexpr int kMinCharWidth = 2;      // width must exceed it
constexpr int kMinCharHeight = 8;     // height must exceed it
constexpr float kMinCharRatio = 0.22f;
constexpr float kMaxCharRatio = 1.25f;
constexpr float kBandTop = 0.3f;    // erased band: from 30 % of the height
constexpr float kBandHeight = 0.4f; // over 40 % of it
constexpr float kBandSide = 0.3f;   // the left and right 30 % of the columns
constexpr int kChunkContrastKernel = 3;
constexpr int kChunkBlurKernel = 5;
constexpr int kChunkBlock = 25;
constexpr double kChunkOffset = 7.0;
constexpr int kSampleWidth = 20;
constexpr int kSampleHeight = 30;

// New list, input order kept.
TkCore::Vector<PossibleChar> filterCharsByHeight(const TkCore::Vector<PossibleChar> &chars, int hint);

// The shape test of a refined character box.
bool isCharShape(const cv::Rect &r);

// box is in and out: its x and y are offsets the found position is added to,
// its width and height are replaced. With a report, the pass's cells are
// written (the erasing pass's or the second pass's).
bool refineCharBox(const cv::Mat &image, bool eraseSideBands, cv::Rect &box, ANPR2Report *report = nullptr);

struct ChunkImages {
    cv::Mat contrast;
    cv::Mat blurred;
    cv::Mat binary;
};

// Contrast 3, 5 x 5 blur, adaptive Gaussian inverted threshold 25 / 7.
ChunkImages preprocessChunk(const cv::Mat &chunk);

struct CharSample {
    bool ok = false;
    cv::Rect box;       // the first pass's box in chunk coordinates
    cv::Rect finalBox;  // the second pass's box within box
    int imageWidth = 0; // the final character before scaling
    int imageHeight = 0;
    cv::Mat scaled; // 20 x 30, 8-bit
    cv::Mat sample; // one row of 600 floats
};

// Steps of one cell of a chunk: refine with side-band erasure, threshold the
// grey cut again, refine without erasure, scale to 20 x 30. cell is in chunk
// coordinates and is clipped to the chunk. With a report, its cells are
// written from the threshold on, and the table end after the last one.
CharSample recognizeCharCell(const ChunkImages &chunk, const cv::Rect &cell, ANPR2Report *report = nullptr);

} // namespace TvPlates
