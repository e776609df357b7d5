/*
 * Builds the texts and names of a capture, checks where its file would go and paints its caption.
 * The file name and the caption's time both go through one strftime helper, and the caption's
 * rectangle and text share one font rule, so a change to either reaches both users. The functions
 * keep no state between calls.
 */
#include "gui/stream/controllers/CapturedImage.h"

#include "support/QStringHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace CapturedImage
{

QString formatLocalTime(qint64 seconds, const char *format)
{
    const std::time_t time = std::time_t(seconds);
    std::tm local{};
    // The result goes into the local structure, not into a buffer shared with other callers.
    if (!localtime_r(&time, &local))
        return QString();
    char text[TimeTextSize];
    // 0 is both "did not fit" and an empty result: either way there is no text.
    const std::size_t length = std::strftime(text, sizeof(text), format, &local);
    return QString::fromLocal8Bit(text, qsizetype(length));
}

QString makeFileName(const TkCore::Timeval &time)
{
    // The microseconds are cut, not rounded: 12 s and 345678 us give 12345.
    const qint64 milliseconds = qint64(time.seconds()) * 1000 + qint64(time.microseconds()) / 1000;
    return QStringLiteral("PIC_%0_%1")
        .arg(formatLocalTime(time.seconds(), FileNameTimeFormat), QString::number(milliseconds));
}

QString makeTimeText(const TkCore::Timeval &time, const QString &format)
{
    // The temporary byte array lives until the call returns, which keeps the format pointer valid.
    const QString date = formatLocalTime(time.seconds(), format.toLocal8Bit().constData());
    char microseconds[16];
    std::snprintf(microseconds, sizeof(microseconds), "%06" PRId64, int64_t(time.microseconds()));
    // The limit covers the whole text, so a date near 63 characters pushes out the microseconds at
    // the end. Normally 1234 us appears as 001234.
    return (date + QLatin1Char(',') + QLatin1String(microseconds)).left(TimeTextSize - 1);
}

QString reduceName(const QString &name)
{
    QString reduced = name;
    reduced.replace(QLatin1Char(' '), QLatin1Char('-'));
    reduced = QStringHelper::validFileName(reduced);
    QString result;
    result.reserve(reduced.size());
    for (const QChar c : std::as_const(reduced))
        if (c.category() != QChar::Other_Control)
            result += c;
    // Tested last, because the removals above can be what leaves only dots.
    if (result == QLatin1String(".") || result == QLatin1String(".."))
        return QString();
    return result;
}

bool isInsideFolder(const QString &folder, const QString &filePath)
{
    if (folder.isEmpty() || filePath.isEmpty())
        return false;
    // Both sides are made absolute and cleaned before they are compared as text: for the folder
    // /a/b, the file /a/b/../c.jpg has the parent /a and is refused, as is a file in a subfolder
    // of /a/b.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QFileInfo file(QDir::cleanPath(QFileInfo(filePath).absoluteFilePath()));
    if (file.fileName().isEmpty() || file.fileName() == QLatin1String(".") || file.fileName() == QLatin1String(".."))
        return false;
    return QDir::cleanPath(file.absolutePath()) == base;
}

int stampFontPixelSize(int imageHeight)
{
    // A height of 1080 gives 21 pixels; 480 would give 9 and is raised to 11.
    return qMax(StampMinimumFont, imageHeight / StampFontDivisor);
}

namespace
{
QFont stampFont(const QImage &image)
{
    QFont font;
    font.setPixelSize(stampFontPixelSize(image.height()));
    return font;
}
} // namespace

QRect stampRectangle(const QImage &image, const QString &caption)
{
    const QFontMetrics metrics(stampFont(image));
    const int h = metrics.height();
    const int g = h / 5;
    const int w = metrics.horizontalAdvance(caption);
    // QRect counts both corners as inside, hence the -1: the box is w + 2g wide and h + 2g high,
    // one text height away from the left and bottom edges.
    return QRect(QPoint(h, image.height() - 2 * h - 2 * g), QPoint(h + w + 2 * g - 1, image.height() - h - 1));
}

void stampImage(QImage &image, const QString &caption)
{
    if (image.isNull())
        return;
    // Indexed and grey pictures cannot take a painted caption.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Grayscale8 ||
        image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_RGB32);
    const QFont font = stampFont(image);
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    const int g = h / 5;
    const int d = metrics.descent();
    // Opened only after the conversion, which replaces the image that the painter draws on.
    QPainter painter(&image);
    painter.fillRect(stampRectangle(image, caption), Qt::black);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The point is the text's baseline, so the descent is taken off above the bottom padding g.
    painter.drawText(QPoint(h + g, image.height() - h - g - d), caption);
}

} // namespace CapturedImage
