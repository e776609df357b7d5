/*
 * Keeps a byte queue behind QIODevice: write() reaches writeData, which appends and signals, and
 * read() reaches readData, which takes bytes off the front.
 */
#include "support/QBufferStream.h"

#include <cstring>

QBufferStream::QBufferStream() : QIODevice(nullptr) {}

QBufferStream::~QBufferStream() = default;

void QBufferStream::clear()
{
    buffer.clear();
}

bool QBufferStream::isSequential() const
{
    return true;
}

qint64 QBufferStream::bytesAvailable() const
{
    // The base class adds bytes QIODevice has already moved into its own read buffer, which are
    // gone from the queue.
    return buffer.size() + QIODevice::bytesAvailable();
}

qint64 QBufferStream::readData(char *data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(maxSize, buffer.size());
    if (n > 0) {
        memcpy(data, buffer.constData(), size_t(n));
        buffer.remove(0, qsizetype(n));
    }
    return n > 0 ? n : 0;
}

qint64 QBufferStream::writeData(const char *data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    buffer.append(data, qsizetype(maxSize));
    emit readyRead();
    return maxSize;
}
