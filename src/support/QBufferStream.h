#pragma once
// A sequential device over an in-memory byte queue: what is written is read
// back once, in order. The owner opens it (QIODevice::ReadWrite) before use.
// No signal is emitted on writing; readers poll it (the audio output pulls).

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

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray buffer;
};
