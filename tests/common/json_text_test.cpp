// JSON string text as a JSON reader expects it, whatever the text holds.
#include <gtest/gtest.h>

#include "common/json_text.h"

namespace santei {
namespace {

TEST(JsonText, EscapesWhatAJsonReaderNeedsAndKeepsTheRest) {
    const struct {
        std::string text, json;
    } cases[] = {
        {"", "\"\""},
        {"山田　花子", "\"山田　花子\""},
        {"O'Brien \"様\"", "\"O'Brien \\\"様\\\"\""},
        {"C:\\DBSJ", "\"C:\\\\DBSJ\""},
        {"一行目\r\n二行目\t終", "\"一行目\\r\\n二行目\\t終\""},
        {std::string("a\x01\x1f\x7f", 4), "\"a\\u0001\\u001f\x7f\""},
        {"𠮷", "\"𠮷\""},
    };
    for (const auto& c : cases) {
        std::string out = "[";
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, "[" + c.json) << c.text;
    }
}

}  // namespace
}  // namespace santei
