#pragma once
// Reads a recording server's analytics search answer: "item" results and
// "progress" reports, fed piece by piece as it downloads.

#include <QSharedPointer>
#include <QXmlStreamReader>

#include <cstdint>

class NamedStreamDevice;
class IAnalyticsItemHandler;
class IProgressHandler;

class AnalyticsParser
{
public:
    explicit AnalyticsParser(const QSharedPointer<NamedStreamDevice> &stream);
    virtual ~AnalyticsParser();

    void setAnalyticsItemHandler(IAnalyticsItemHandler *value) { itemHandler = value; }
    void setProgressHandler(IProgressHandler *value) { progressHandler = value; }

    bool parse(QXmlStreamReader *reader);
    bool readItem(QXmlStreamReader *reader);
    bool readProgress(QXmlStreamReader *reader);

private:
    int32_t deviceId = 0;
    uint32_t channel = 0;
    IAnalyticsItemHandler *itemHandler = nullptr;
    IProgressHandler *progressHandler = nullptr;
};
