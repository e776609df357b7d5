#pragma once
// Renders the plate reader's reference characters: a glyph (or the coloured
// band) dark on a light chunk with a seeded distortion, then through the
// recognition stage's own chunk and per-character steps to a 20 x 30 sample.
// Needs a QGuiApplication (the offscreen platform is enough).

#include <opencv2/core.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace PlateReference
{

// A fixed-seed generator with its own uniform and normal mappings, so that the
// table does not depend on a library's distributions.
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint64_t next();
    double uniform(double low, double high);
    double normal();

private:
    uint64_t m_state;
};

// The font file found by its file name (for example "DejaVuSans-Bold.ttf")
// through fontconfig; empty when none is installed.
std::string fontFile(const std::string &fileName);

// The table's faces, in the order the samples cycle through them.
std::vector<std::string> tableFontFiles();
// The face kept out of the table for the held-out checks.
std::string heldOutFontFile();

struct Sample {
    bool ok = false;
    cv::Mat scaled; // 20 x 30, 8-bit, white character on black
};

// One sample of the class (a character, or '{' for the band), seeded.
Sample renderSample(const std::string &fontPath, char character, uint64_t seed);

// The 651 samples of the table in its order, row after row; empty on failure.
std::vector<uint8_t> generateTable(std::string *error);

} // namespace PlateReference
