#include "support/QError.h"

QError::~QError() = default;
