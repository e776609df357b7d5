#include "QUserEvent.h"

QUserEvent::~QUserEvent() = default;
