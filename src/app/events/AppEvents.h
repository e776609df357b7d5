#pragma once
// Every custom event class of the program but the audio ones, which live with
// the audio threads (acquisition/audio/AudioEvents.h).

#include "app/events/CommandServiceEvents.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/GuiEvents.h"
#include "app/events/JoystickEvents.h"
#include "app/events/SearchEvents.h"
#include "app/events/ServerEvents.h"
#include "app/events/ServiceEvents.h"
#include "app/events/StreamEvents.h"
