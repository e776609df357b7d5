/*
 * Reads the time through a replaceable function pointer, with the system clock as fallback.
 */
#include "gui/search/views/SearchViewsConstants.h"

namespace SearchViews
{
namespace
{
NowFunction nowSource = nullptr;
}

void setNowSource(NowFunction now)
{
    nowSource = now;
}

QDateTime now()
{
    return nowSource ? nowSource() : QDateTime::currentDateTime();
}
} // namespace SearchViews
