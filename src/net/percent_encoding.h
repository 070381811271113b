// Text placed into a web request's query: everything but the unreserved
// characters is written as %XX, so a name can never add or change a field.
#pragma once
#include <string>
#include <string_view>

std::string fPercentEncode(std::string_view text);
