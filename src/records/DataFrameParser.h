#pragma once
// Walks the small document carried by a data frame of a server stream and
// hands every "cash_event" element to a cash-event parser.

#include <QXmlStreamReader>

class CashEventListParser;

class DataFrameParser
{
public:
    DataFrameParser() = default;
    virtual ~DataFrameParser();

    // Not owned; kept alive by the caller while parse runs.
    void setCashEventListParser(CashEventListParser *value) { cashEventParser = value; }

    // A frame is always whole: a premature end is an error.
    bool parse(QXmlStreamReader *reader);

private:
    CashEventListParser *cashEventParser = nullptr;
};
