#pragma once
// A pixmap encoder that keeps a copy of every picture with the path it was
// given, in order, and writes an empty file there so folder listings show it.

#include "media/modules/IPixmapEncoder.h"
#include "media/types/PicturePixmap.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace TvTest
{

class RecordingEncoder : public IPixmapEncoder
{
public:
    struct Entry {
        std::string path;
        std::unique_ptr<TkImage::PicturePixmap> picture;
    };

    void encode(TkImage::PicturePixmap *picture, const TkCore::String &filePath) override
    {
        Entry entry;
        entry.path = filePath.c_str() ? filePath.c_str() : "";
        if (picture)
            entry.picture.reset(picture->toDefault());
        if (FILE *f = std::fopen(entry.path.c_str(), "wb"))
            std::fclose(f);
        entries.push_back(std::move(entry));
    }

    // The name after the last "/".
    static std::string fileName(const std::string &path) { return path.substr(path.rfind('/') + 1); }

    std::vector<Entry> entries;
};

} // namespace TvTest
