#pragma once
// Every program-wide global in one include: folders, configuration objects and
// service threads, flags and formats, display settings.

#include "app/paths/AppIdentity.h"
#include "app/paths/AppPaths.h"
#include "app/paths/DisplayGlobals.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramFlags.h"
#include "app/paths/ProgramObjects.h"
