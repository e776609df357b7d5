#include "media/modules/StreamIdentifier.h"

// The class is inline so that the module layer, which links below
// acquisition, can name streams without linking it.
static_assert(sizeof(StreamIdentifier) > 3 * sizeof(int32_t), "three components and a virtual table");
