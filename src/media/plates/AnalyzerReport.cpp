/*
 * Writes an HTML page, saves its pictures and times the work. beginPage resets both clocks, opens
 * the file and raises the indentation; endPage lowers it, prints the timings and closes the file,
 * so the calls are paired even when opening failed. Text is dropped while m_file is null, but
 * pictures still go to the encoder. The report owns the source picture and frees it when it is
 * replaced, at endPage or on destruction.
 */
#include "media/plates/AnalyzerReport.h"

#include "media/types/PictureOperations.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/TextFunctions.h"

#include <string>

IVideoAnalyzerReport::~IVideoAnalyzerReport()
{
    // endPage stops the total clock unconditionally, so a clock that is not running is started
    // first. Inside a destructor the call reaches this class's endPage, not a derived override.
    if (m_file) {
        if (!m_totalTime.isRunning())
            m_totalTime.start();
        endPage();
    }
    releaseSourcePicture();
}

void IVideoAnalyzerReport::releaseSourcePicture()
{
    delete m_sourcePicture;
    m_sourcePicture = nullptr;
}

TkCore::String IVideoAnalyzerReport::filePath(const TkCore::String &name) const
{
    TkCore::String path(m_directory);
    path.setEncoding(TkCore::String::EncodingUtf8);
    path += "/";
    path += name;
    return path;
}

bool IVideoAnalyzerReport::beginPage(const TkCore::String &title)
{
    m_reportTime.reset();
    m_totalTime.reset();
    m_totalTime.start();
    TkCore::ChronoUpdater timed(m_reportTime);

    if (m_file) {
        // A page left open is finished before the new one replaces it.
        std::fclose(m_file);
        m_file = nullptr;
    }
    const TkCore::String path = filePath("index.html");
    FILE *file = nullptr;
    // Binary mode keeps the line ends added by writeLine from being expanded on Windows. A
    // non-zero result leaves m_file null, which silences later writes.
    if (TkCore::fopenWide(&file, path.c_str() ? path.c_str() : "", "wb") != 0)
        file = nullptr;
    m_file = file;
    if (m_file) {
        writeLine("<!DOCTYPE html>");
        writeLine("<html>");
        writeLine("  <head>");
        writeLine(TkCore::String("    <title>") + title + "</title>");
        writeLine("    <style>img {border:1px solid black;}</style>");
        writeLine("  </head>");
        writeLine("  <body>");
        writeLine(TkCore::String("    <h1>") + title + "</h1>");
    }
    // The step is taken after a failed open too, because endPage subtracts it without checking.
    m_indent += 2;
    return m_file != nullptr;
}

void IVideoAnalyzerReport::endPage()
{
    m_totalTime.stop();
    m_indent -= 2;
    writeLine("  <fieldset>");
    writeLine("  <legend>Performance</legend>");
    TkCore::String line;
    line.sprintf("    <span>Reports generated in %lld ms</span><br/>", static_cast<long long>(m_totalTime.elapsed()));
    writeLine(line);
    // Analysis time is the total less the reporting clock: 120 ms in total with 30 ms of reporting
    // prints 90.
    line.sprintf("    <span> => Analyze %lld ms</span><br/>",
                 static_cast<long long>(m_totalTime.elapsed() - m_reportTime.elapsed()));
    writeLine(line);
    writeLine("  </fieldset>");
    writeLine("  </body>");
    writeLine("</html>");
    releaseSourcePicture();
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void IVideoAnalyzerReport::writeOriginalImage(const TkImage::PicturePixmap &picture)
{
    TkCore::ChronoUpdater timed(m_reportTime);
    // Freed first because the pointer is about to be overwritten; a pointer obtained earlier from
    // sourcePicture() dangles from here on.
    releaseSourcePicture();
    m_sourcePicture = picture.toDefault();
    if (m_pixmapEncoder && m_sourcePicture)
        m_pixmapEncoder->encode(m_sourcePicture, filePath("orig.jpg"));
    writeLine("<!-- Original image and alphabet -->");
    writeLine("<fieldset>");
    writeLine("  <legend>Original image</legend>");
    TkCore::String line;
    line.sprintf("  <span>Image: %dx%d</span>", picture.width(), picture.height());
    writeLine(line);
    writeLine("  <br/><br/>");
    writeLine("  <!-- Original image -->");
    m_indent += 1;
    writeImageLink("orig.jpg");
    m_indent -= 1;
    writeLine("  <br/><br/>");
    writeLine("</fieldset>");
}

void IVideoAnalyzerReport::writeLine(const char *text)
{
    if (!m_file)
        return;
    // Each level is two spaces, so an indent of 3 gives six. Zero or a negative value gives none,
    // which also keeps the cast from producing a huge size.
    std::string line(m_indent > 0 ? static_cast<size_t>(m_indent) * 2 : 0, ' ');
    if (text)
        line += text;
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), m_file);
}

void IVideoAnalyzerReport::writeLine(const TkCore::String &text)
{
    writeLine(text.c_str());
}

void IVideoAnalyzerReport::writeImageLink(const TkCore::String &name)
{
    writeSizedImageLink(name, -1, -1);
}

void IVideoAnalyzerReport::writeSizedImageLink(const TkCore::String &name, int width, int height)
{
    if (!m_file)
        return;
    const char *n = name.c_str() ? name.c_str() : "";
    std::string line = "<a href=\"./";
    line += n;
    line += "\" ><img src=\"";
    line += n;
    line += "\" ";
    // Only -1 drops an attribute, so 0 is written out. Width 120 with height -1 gives a width
    // attribute alone.
    if (width != -1)
        line += " width=\"" + std::to_string(width) + "\"";
    if (height != -1)
        line += " height=\"" + std::to_string(height) + "\"";
    line += " /></a>";
    writeLine(line.c_str());
}

void IVideoAnalyzerReport::savePicture(const TkImage::PicturePixmap &picture, const TkCore::String &name, int factor)
{
    if (!m_pixmapEncoder)
        return;
    const TkCore::String path = filePath(name);
    if (factor < 2) {
        m_pixmapEncoder->encode(const_cast<TkImage::PicturePixmap *>(&picture), path);
        return;
    }
    // The enlarged copy is owned here and deleted after encoding; a null result only skips the
    // encoding.
    TkImage::PicturePixmap *enlarged = TkImage::scaled(picture, factor);
    if (enlarged)
        m_pixmapEncoder->encode(enlarged, path);
    delete enlarged;
}

void IVideoAnalyzerReport::savePictureWithLink(const TkImage::PicturePixmap &picture, const TkCore::String &name,
                                               int factor)
{
    savePicture(picture, name, factor);
    writeImageLink(name);
}
