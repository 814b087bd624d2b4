#pragma once
// JSON string text: the calculator's output and the rows the register copy
// hands to the server in one value.
#include <string>
#include <string_view>

namespace santei {

// Appends the text as a JSON string: quoted, with quotes, backslashes and
// control characters escaped; UTF-8 is kept as it is.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace santei
