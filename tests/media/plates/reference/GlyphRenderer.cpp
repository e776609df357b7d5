/*
 * Turns a font, a character and a seed into a sample of the reference table, with the same result
 * for the same seed and font files. A sample starts as vector outlines, which are distorted,
 * painted, blurred and covered with noise, and then goes through the plate reader's own chunk and
 * cell steps, so that table and reader treat characters alike. One random generator runs through
 * all steps of a sample, which makes the order of its calls part of the result. The table is built
 * from such samples one after the other and is given up as a whole if one of them fails.
 */
#include "GlyphRenderer.h"

#include "media/plates/CharRecognition.h"
#include "media/plates/ReferenceTable.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <fontconfig/fontconfig.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace PlateReference
{

namespace
{
constexpr double kPi = 3.14159265358979323846;
// The chunk is this many cap heights high: a cap of 28 gives 45 rows, a cap of 40 gives 64.
constexpr double kChunkHeightOfCap = 1.6;
constexpr double kMinCap = 28.0;
constexpr double kMaxCap = 40.0;
constexpr double kMaxWidthOfHeight = 0.95;
constexpr double kMaxShearDegrees = 4.0;
constexpr double kMaxRotationDegrees = 2.0;
constexpr double kMinBlur = 0.3;
constexpr double kMaxBlur = 1.2;
constexpr double kMaxNoise = 8.0;
constexpr int kCellMargin = 2;
constexpr int kAttempts = 5;
// The level lies between the darkest paper (170) and the lightest ink (60), so it separates them
// for every drawn pair.
constexpr int kInkLevel = 128; // clean rendering: darker pixels are ink

// The random choices for one attempt. The cap height is in pixels, shear and rotation are in
// degrees, blur is the sigma of the Gaussian, noise is its standard deviation in grey levels, and
// the scale acts on the width only.
struct Distortion {
    double cap;
    double scale;
    double shear;
    double rotation;
    double blur;
    double noise;
    int paper;
    int ink;
};

Distortion drawDistortion(Random &random, double mildness)
{
    Distortion d;
    d.cap = random.uniform(kMinCap, kMaxCap);
    d.scale = 1.0 + random.uniform(-0.15, 0.15) * mildness;
    d.shear = random.uniform(-kMaxShearDegrees, kMaxShearDegrees) * mildness;
    d.rotation = random.uniform(-kMaxRotationDegrees, kMaxRotationDegrees) * mildness;
    d.blur = kMinBlur + random.uniform(0.0, kMaxBlur - kMinBlur) * mildness;
    d.noise = random.uniform(0.0, kMaxNoise) * mildness;
    d.paper = int(std::lround(random.uniform(170.0, 230.0)));
    d.ink = int(std::lround(random.uniform(10.0, 60.0)));
    return d;
}

QPainterPath glyphPath(const QRawFont &font, char character)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(character)));
    if (glyphs.isEmpty())
        return QPainterPath();
    return font.pathForGlyph(glyphs.first());
}

// Cap height grows in proportion to the pixel size, so it is measured at 100 and scaled: a probe
// of 73 and a wanted cap of 36.5 give size 50. Hinting is off to keep the outlines in proportion.
// A face without a cap height gives an invalid font, which also avoids the division by zero.
QRawFont fontAtCap(const std::string &path, double cap)
{
    QRawFont probe(QString::fromStdString(path), 100.0, QFont::PreferNoHinting);
    if (!probe.isValid() || probe.capHeight() <= 0)
        return QRawFont();
    return QRawFont(QString::fromStdString(path), 100.0 * cap / probe.capHeight(), QFont::PreferNoHinting);
}

// The shapes of the sample in chunk coordinates, before painting.
struct Shapes {
    QPainterPath dark;
    // Painted over the dark shape in the paper colour, so these parts look cut out. It stays empty
    // for ordinary characters.
    QPainterPath light;
    int width = 0;
    int height = 0;
};

// Everything is laid out around the origin first, so that rotation, shear and scale act about the
// centre of the shape. Only the finished shape is moved to the middle of the chunk.
Shapes layOut(const QRawFont &font, char character, const Distortion &d)
{
    Shapes s;
    s.height = int(std::lround(kChunkHeightOfCap * d.cap));
    QPainterPath dark, light;
    // The band is a dark box with a light F at the bottom and a ring of 12 light dots above it. At
    // a cap of 40 the box is 22 x 42, the F is 11.2 high and ends 2.4 above the lower edge, and
    // the ring has a radius of 6.4.
    if (character == '{') {
        const double w = 0.55 * d.cap, h = 1.05 * d.cap;
        dark.addRect(QRectF(-w / 2, -h / 2, w, h));
        QPainterPath letter = glyphPath(font, 'F');
        const QRectF lb = letter.boundingRect();
        const double k = lb.height() > 0 ? 0.28 * d.cap / lb.height() : 1.0;
        QTransform lt;
        // QTransform applies the call made last to the points first, so the letter is scaled and
        // then moved. That is why its centre and bottom are multiplied by k here.
        lt.translate(-lb.center().x() * k, h / 2 - 0.06 * d.cap - lb.bottom() * k);
        lt.scale(k, k);
        light.addPath(lt.map(letter));
        const double ringRadius = 0.16 * d.cap, dot = 0.035 * d.cap;
        const QPointF centre(0, -h / 2 + 0.33 * d.cap);
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * kPi * i / 12;
            light.addEllipse(centre + QPointF(ringRadius * std::cos(a), ringRadius * std::sin(a)), dot, dot);
        }
    } else {
        QPainterPath path = glyphPath(font, character);
        const QRectF b = path.boundingRect();
        path.translate(-b.center());
        dark = path;
    }
    // Horizontal scale capped so the shape stays at most 0.95 as wide as high.
    const QRectF box = dark.boundingRect();
    double scale = d.scale;
    // A shape 36 wide and 40 high with a scale of 1.15 would become 41.4 wide. The limit is 38, so
    // the scale drops to 38 / 36, about 1.06.
    if (box.height() > 0 && box.width() * scale > kMaxWidthOfHeight * box.height())
        scale = kMaxWidthOfHeight * box.height() / box.width();
    QTransform t;
    // Points pass through these in reverse: scale, then shear, then rotation. The width limit
    // above therefore holds for the upright shape, and the slanted one may be wider.
    t.rotate(d.rotation);
    t.shear(std::tan(d.shear * kPi / 180.0), 0);
    t.scale(scale, 1.0);
    dark = t.map(dark);
    light = t.map(light);
    const QRectF placed = dark.boundingRect();
    const int margin = int(std::lround(0.5 * d.cap));
    // The width is taken from the distorted shape, with half a cap height of paper on both sides,
    // so slanted corners stay inside the chunk.
    s.width = int(std::ceil(placed.width())) + 2 * margin;
    const QPointF shift(s.width / 2.0 - placed.center().x(), s.height / 2.0 - placed.center().y());
    s.dark = dark.translated(shift);
    s.light = light.translated(shift);
    return s;
}

cv::Mat paint(const Shapes &s, int paper, int ink)
{
    QImage image(s.width, s.height, QImage::Format_Grayscale8);
    image.fill(QColor(paper, paper, paper));
    {
        // The inner block ends the painter before the pixels are read below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(s.dark, QColor(ink, ink, ink));
        if (!s.light.isEmpty())
            painter.fillPath(s.light, QColor(paper, paper, paper));
    }
    cv::Mat out(s.height, s.width, CV_8UC1);
    // QImage pads its lines to 4 bytes and the Mat does not, so the rows are copied one at a time.
    for (int y = 0; y < s.height; ++y)
        std::memcpy(out.ptr(y), image.constScanLine(y), size_t(s.width));
    return out;
}
} // namespace

uint64_t Random::next()
{
    // The splitmix64 step. The state only moves on by a constant and wraps around at 64 bits; the
    // mixing below works on a copy.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::uniform(double low, double high)
{
    // The upper 53 bits, as many as a double holds exactly, are divided by 2 to the power of 53.
    // The result can be 0 but never reaches 1.
    const double unit = double(next() >> 11) * (1.0 / 9007199254740992.0);
    return low + (high - low) * unit;
}

double Random::normal()
{
    // The Box-Muller method. The lower bound keeps log away from 0, where it would be infinite.
    // Two numbers are used up per call and the second possible result is not kept, so the
    // generator has no state besides m_state.
    const double u1 = std::max(uniform(0.0, 1.0), 1e-300);
    const double u2 = uniform(0.0, 1.0);
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2 * kPi * u2);
}

std::string fontFile(const std::string &fileName)
{
    std::string found;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    if (fonts) {
        std::vector<std::string> matches;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8 *file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            const std::string path(reinterpret_cast<const char *>(file));
            // The name must follow a "/", so that "DejaVuSans-Bold.ttf" does not match a file
            // whose longer name merely ends in it.
            if (path.size() >= fileName.size() + 1 &&
                path.compare(path.size() - fileName.size(), fileName.size(), fileName) == 0 &&
                path[path.size() - fileName.size() - 1] == '/')
                matches.push_back(path);
        }
        // fontconfig promises no order, so with several copies installed the first path in sorted
        // order is taken, which keeps the choice repeatable.
        std::sort(matches.begin(), matches.end());
        if (!matches.empty())
            found = matches.front();
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The order decides which face draws which sample. A face that is not installed leaves an empty
// entry in its place, so the others do not move up.
std::vector<std::string> tableFontFiles()
{
    return {fontFile("DejaVuSans-Bold.ttf"), fontFile("DejaVuSansCondensed-Bold.ttf"),
            fontFile("LiberationSansNarrow-Bold.ttf"), fontFile("FreeSansBold.ttf")};
}

std::string heldOutFontFile()
{
    return fontFile("NimbusSansNarrow-Bold.otf");
}

Sample renderSample(const std::string &fontPath, char character, uint64_t seed)
{
    Sample result;
    Random random(seed);
    for (int attempt = 0; attempt < kAttempts && !result.ok; ++attempt) {
        // The five attempts use 1.0, 0.8, 0.6, 0.4 and 0.2. The generator runs on between them, so
        // each attempt draws new values and is not just a weaker copy of the last.
        const double mildness = 1.0 - attempt / double(kAttempts);
        const Distortion d = drawDistortion(random, mildness);
        const QRawFont font = fontAtCap(fontPath, d.cap);
        if (!font.isValid())
            return result;
        const Shapes shapes = layOut(font, character, d);
        if (shapes.dark.isEmpty() || shapes.width < 1 || shapes.height < 1)
            return result;
        // The cell: the clean rendering's ink columns, 2 pixels either side.
        const cv::Mat clean = paint(shapes, d.paper, d.ink);
        // The ink columns are searched in the clean picture, where neither blur nor noise can
        // widen the cell. Ink in columns 20 to 43 gives a cell from 18 to 45, 28 wide.
        int first = -1, last = -1;
        for (int x = 0; x < clean.cols; ++x) {
            double minimum = 0;
            cv::minMaxLoc(clean.col(x), &minimum);
            if (minimum < kInkLevel) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        const int left = std::max(first - kCellMargin, 0);
        const int right = std::min(last + kCellMargin, clean.cols - 1);
        cv::Mat chunk;
        cv::GaussianBlur(clean, chunk, cv::Size(0, 0), d.blur);
        cv::Mat noisy(chunk.size(), CV_8UC1);
        // Noise is drawn row by row, and this order is part of the result as well. Sums outside 0
        // to 255 are clamped and do not wrap.
        for (int y = 0; y < chunk.rows; ++y)
            for (int x = 0; x < chunk.cols; ++x)
                noisy.at<uint8_t>(y, x) =
                    cv::saturate_cast<uint8_t>(std::lround(chunk.at<uint8_t>(y, x) + d.noise * random.normal()));
        const TvPlates::ChunkImages images = TvPlates::preprocessChunk(noisy);
        const TvPlates::CharSample sample =
            TvPlates::recognizeCharCell(images, cv::Rect(left, 0, right - left + 1, noisy.rows));
        if (sample.ok) {
            result.ok = true;
            result.scaled = sample.scaled.clone();
        }
    }
    return result;
}

std::vector<uint8_t> generateTable(std::string *error)
{
    using namespace ReferenceTable;
    const std::vector<std::string> fonts = tableFontFiles();
    for (const std::string &f : fonts)
        if (f.empty()) {
            if (error)
                *error = "a face of the table is not installed";
            return {};
        }
    std::vector<uint8_t> table(size_t(kSampleCount) * kSampleBytes);
    for (int i = 0; i < kSampleCount; ++i) {
        const char character = char(labels()[i]);
        const std::string &font = fonts[size_t(i) % fonts.size()];
        // The seed depends on the index alone, so a single sample can be made again without the
        // ones before it. With four faces, samples 0, 4 and 8 share the first.
        const Sample sample = renderSample(font, character, 0x5EED0000ull + uint64_t(i));
        // The size is checked because the copy below takes a fixed number of rows and bytes from
        // the sample.
        if (!sample.ok || sample.scaled.cols != kSampleWidth || sample.scaled.rows != kSampleHeight) {
            if (error)
                *error = "sample " + std::to_string(i) + " ('" + character + "') could not be made";
            return {};
        }
        // Samples lie one after the other without gaps: row 3 of sample 2 starts at byte 2 * 600 +
        // 3 * 20 = 1260.
        for (int y = 0; y < kSampleHeight; ++y)
            std::memcpy(table.data() + size_t(i) * kSampleBytes + size_t(y) * kSampleWidth, sample.scaled.ptr(y),
                        kSampleWidth);
    }
    return table;
}

} // namespace PlateReference
