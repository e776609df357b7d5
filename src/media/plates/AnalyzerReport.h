#pragma once
// Base of the HTML analysis reports: one page per analysed frame, "index.html"
// in the report folder, pictures beside it written through a pixmap encoder.
// Every line goes through writeLine, so nothing is written while no page is
// open, and every operation works without an encoder (links, no pictures).

#include "media/modules/IPixmapEncoder.h"
#include "toolkit/core/Chrono.h"
#include "toolkit/core/String.h"

#include <cstdio>

namespace TkImage
{
class PicturePixmap;
}

class IVideoAnalyzerReport
{
public:
    IVideoAnalyzerReport() = default;
    IVideoAnalyzerReport(const IVideoAnalyzerReport &) = delete;
    IVideoAnalyzerReport &operator=(const IVideoAnalyzerReport &) = delete;
    // Closes a page left open (a context deleted mid-frame), then drops the kept picture.
    virtual ~IVideoAnalyzerReport();

    void setDirectory(const TkCore::String &directory) { m_directory = directory; }
    const TkCore::String &directory() const { return m_directory; }
    void setPixmapEncoder(IPixmapEncoder *encoder) { m_pixmapEncoder = encoder; }
    IPixmapEncoder *pixmapEncoder() const { return m_pixmapEncoder; }

    // False when the page file could not be opened; the indentation rises by 2 either way.
    virtual bool beginPage(const TkCore::String &title);
    virtual void endPage();
    bool isPageOpen() const { return m_file != nullptr; }

    void writeOriginalImage(const TkImage::PicturePixmap &picture);
    void writeLine(const TkCore::String &text);
    void writeLine(const char *text);
    void writeImageLink(const TkCore::String &name);
    // -1 leaves an attribute out.
    void writeSizedImageLink(const TkCore::String &name, int width, int height);
    // Factors below 2 store the picture itself, larger ones an enlarged copy.
    void savePicture(const TkImage::PicturePixmap &picture, const TkCore::String &name, int factor);
    void savePictureWithLink(const TkImage::PicturePixmap &picture, const TkCore::String &name, int factor);

    int indent() const { return m_indent; }
    void setIndent(int indent) { m_indent = indent; }
    const TkImage::PicturePixmap *sourcePicture() const { return m_sourcePicture; }
    TkCore::Chrono &reportTime() { return m_reportTime; }
    TkCore::Chrono &totalTime() { return m_totalTime; }
    // The folder, "/" and the name.
    TkCore::String filePath(const TkCore::String &name) const;

protected:
    TkCore::String m_directory;
    FILE *m_file = nullptr;
    int m_indent = 0;
    IPixmapEncoder *m_pixmapEncoder = nullptr;
    TkCore::Chrono m_reportTime;
    TkCore::Chrono m_totalTime;
    TkImage::PicturePixmap *m_sourcePicture = nullptr;

private:
    void releaseSourcePicture();
};
