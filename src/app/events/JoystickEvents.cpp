#include "app/events/JoystickEvents.h"

QJoystickEvent::~QJoystickEvent() = default;
