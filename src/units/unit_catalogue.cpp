// Catalogue tables.
#include "units/unit_catalogue.h"
