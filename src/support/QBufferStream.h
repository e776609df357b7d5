#pragma once
// A sequential device over an in-memory byte queue: what is written is read
// back once, in order. The owner opens it (QIODevice::ReadWrite) before use.
// Writing emits readyRead(): a Qt 6 audio sink pulls again only when told.

#include <QByteArray>
#include <QIODevice>

class QBufferStream : public QIODevice
{
    Q_OBJECT
public:
    QBufferStream();
    ~QBufferStream() override;

    void clear();

    bool isSequential() const override;
    // Qt 6 audio sinks ask how much there is before they pull.
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray buffer;
};
