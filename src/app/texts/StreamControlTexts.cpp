#include "app/texts/StreamControlTexts.h"

#include <QCoreApplication>

QString StreamControlTexts::noOverviewText()
{
    return QCoreApplication::translate("TsHelper", "No\nOverview");
}
