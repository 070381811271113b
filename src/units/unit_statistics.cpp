// Statistics of new records.
#include "units/unit_statistics.h"
