// Unit catalogue tables and the statistics of new records.
#include <gtest/gtest.h>
