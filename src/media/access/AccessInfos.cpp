/*
 * Defines the virtual destructors of both records out of line.
 */
#include "media/access/AccessInfos.h"

IAccessContentInfos::~IAccessContentInfos() = default;

IAccessStatisticsInfos::~IAccessStatisticsInfos() = default;
