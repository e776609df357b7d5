/*
 * Pulls tokens until the reader's end, passes each cash_event start to the cash-event parser when
 * one is set, and stops at the first refusal.
 */
#include "records/DataFrameParser.h"

#include "records/CashEventListParser.h"
#include "records/ParserSupport.h"

#include <QtGlobal>

DataFrameParser::~DataFrameParser() = default;

bool DataFrameParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (!reader->atEnd()) {
        reader->readNext();
        if (reader->isStartElement() && reader->name() == u"cash_event") {
            accepted = true;
            if (cashEventParser)
                accepted = cashEventParser->readCashEvent(reader);
            if (!accepted)
                break;
        }
    }
    // Checked before the verdict, so a reader error is logged even when an element was also
    // refused.
    if (RecordsParsing::isHardError(*reader, false)) {
        qCritical("[XML] Data frame parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    return accepted;
}
