// Writes the plate reader's reference table (651 samples of 20 x 30 bytes) and
// an atlas picture of it (31 x 21 cells). Run on purpose only:
//   plate_reference_generator <table.bin> <atlas.png>

#include "GlyphRenderer.h"
#include "media/plates/ReferenceTable.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table.bin> <atlas.png>\n", argv[0]);
        return 2;
    }
    // The platform has to be set before the application object is built, since that is when Qt
    // loads its platform plugin. The offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::string error;
    const std::vector<uint8_t> table = PlateReference::generateTable(&error);
    if (table.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    FILE *out = std::fopen(argv[1], "wb");
    // The result of fclose counts too, because buffered bytes may reach the disk only then and
    // fail there.
    if (!out || std::fwrite(table.data(), 1, table.size(), out) != table.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    using namespace ReferenceTable;
    // 31 x 21 is exactly 651 cells. With the gap each takes 22 x 32 pixels, so the atlas measures
    // 682 x 672.
    constexpr int columns = 31, rows = 21, gap = 2;
    QImage atlas(columns * (kSampleWidth + gap), rows * (kSampleHeight + gap), QImage::Format_Grayscale8);
    atlas.fill(96);
    for (int i = 0; i < kSampleCount; ++i) {
        // Cells fill row by row: sample 32 is in column 1 of row 1, at x 22 and y 32.
        const int cx = (i % columns) * (kSampleWidth + gap), cy = (i / columns) * (kSampleHeight + gap);
        // Copied line by line because QImage pads its lines to 4 bytes, here from 682 to 684.
        for (int y = 0; y < kSampleHeight; ++y)
            std::memcpy(atlas.scanLine(cy + y) + cx, table.data() + size_t(i) * kSampleBytes + size_t(y) * kSampleWidth,
                        kSampleWidth);
    }
    if (!atlas.scaled(atlas.width() * 2, atlas.height() * 2).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
