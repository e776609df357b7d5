#pragma once
// What a snapshot run captures and how one capture becomes a JPEG file: the
// default file name and the time texts of a capture time, the reduction of a
// stream or map name to a file name part, the caption stamped into the
// picture and the check that a path stays inside the chosen folder. The
// stream control bar's snapshot commands use these; GUI thread.

#include "toolkit/core/Timeval.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QSharedPointer>
#include <QSize>
#include <QString>

class FrameObject;
class MapImage;
class NamedStreamDevice;

// One capture: a stream cell's frame with its stream, or a map cell's grab
// with its map; the other pair stays null.
class CaptureSource
{
public:
    QSharedPointer<FrameObject> sourceFrame;
    QSharedPointer<NamedStreamDevice> sourceStream;
    QSharedPointer<QImage> sourceImage;
    QSharedPointer<MapImage> sourceMapImage;
    // A stream cell on a smaller variant of its stream: the configured
    // stream's size (0x0 when not known); invalid otherwise.
    QSize configuredSize;

    bool isStream() const { return sourceFrame && sourceStream; }
    bool isMap() const { return sourceImage && sourceMapImage; }
};

namespace CapturedImage
{
// Outcome of writing one capture.
enum class SaveResult { Written, Skipped, Failed };

// strftime patterns: the file name's date and the stamp's (translated) date.
constexpr const char *FileNameTimeFormat = "%Y-%m-%d-%Hh%Mm%Ss";
constexpr const char *StampTimeFormat = QT_TRANSLATE_NOOP("QStreamCtrlViewController", "%m/%d/%Y %Hh%Mm%Ss");
// Room for a formatted time, its terminating zero included.
constexpr int TimeTextSize = 64;
// Stamp font: image height / StampFontDivisor pixels, at least StampMinimumFont.
constexpr int StampMinimumFont = 11;
constexpr int StampFontDivisor = 50;
// Quick snapshots try names with a suffix up to this count before giving up.
constexpr int MaxUniqueSuffix = 10000;

// Local time of the seconds through strftime; empty when the text does not
// fit or the time cannot be converted. Decoded from the local 8-bit encoding.
QString formatLocalTime(qint64 seconds, const char *format);
// "PIC_<local date>_<milliseconds>".
QString makeFileName(const TkCore::Timeval &time);
// "<local date>,<microseconds on six digits>" with the given strftime format.
QString makeTimeText(const TkCore::Timeval &time, const QString &format);
// Spaces become '-', the characters not allowed in file names on any system
// and control characters go, and "." or ".." give an empty part.
QString reduceName(const QString &name);
// True when the file's absolute path is directly inside the folder.
bool isInsideFolder(const QString &folder, const QString &filePath);

int stampFontPixelSize(int imageHeight);
// The black rectangle behind the caption, as stampImage fills it.
QRect stampRectangle(const QImage &image, const QString &caption);
// Draws the caption in white on black in the lower left corner.
void stampImage(QImage &image, const QString &caption);
} // namespace CapturedImage
