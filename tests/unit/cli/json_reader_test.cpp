// The JSON reader of import: what it reads, and where it says a text is no JSON.
#include "cli/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct JsonFault {
    const char* text;
    size_t at;
    const char* fault;
};

TEST(JsonReader, RefusesWhatIsNoJsonAtItsPlace) {
    const JsonFault cases[] = {
        {"", 0, "the text ends before a value"},
        {"[1,]", 3, "no JSON value"},
        {"[1 2]", 3, "no ',' or ']' after an item"},
        {"{\"a\" 1}", 5, "no ':' after a member name"},
        {"{1:2}", 1, "no member name"},
        {"\"a\nb\"", 3, "a control character in a string"},
        {"\"\\x\"", 3, "an unknown escape in a string"},
        {"\"\\u12\"", 3, "a \\u escape cut short"},
        {"\"\\u0x12\"", 3, "a \\u escape without four hex digits"},
        {"\"abc", 4, "a string without its closing quote"},
        {"[] []", 3, "more text after the value"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", 65,
         "nested too deeply"},
    };
    for (const JsonFault& c : cases) {
        JsonValue value;
        size_t at = 0;
        std::string fault;
        EXPECT_FALSE(readJson(c.text, value, at, fault)) << c.text;
        EXPECT_EQ(fault, c.fault) << c.text;
        EXPECT_EQ(at, c.at) << c.text;
    }
}

TEST(JsonReader, ReadsEscapesAndCharactersBeyondTheFirstPlane) {
    JsonValue value;
    size_t at = 0;
    std::string fault;
    ASSERT_TRUE(
        readJson(" {\"t\": [\"a\\\"\\\\\\/\\n\", \"\\u00fc\\ud83d\\ude00\", 1.5e3, true, null]} ",
                 value, at, fault))
        << fault;
    const JsonValue* items = jsonMember(value, "t");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), 5u);
    EXPECT_EQ(items->items[0].text, "a\"\\/\n");
    EXPECT_EQ(items->items[1].text, "\xC3\xBC\xF0\x9F\x98\x80");
    EXPECT_EQ(items->items[2].number, 1500);
    EXPECT_TRUE(items->items[3].truth);
    EXPECT_EQ(items->items[4].kind, JsonKind::Null);
    EXPECT_EQ(jsonMember(value, "none"), nullptr);
    EXPECT_EQ(lineOfOffset("a\nb\nc", 4), 3);
}

}  // namespace
