// A small JSON reader for the files import reads: values as a tree, strings in UTF-8.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

enum class JsonKind { Null, Bool, Number, String, Array, Object };

struct JsonValue {
    JsonKind kind = JsonKind::Null;
    bool truth = false;
    double number = 0;
    std::string text;  // a string's UTF-8, a number as written
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;
};

// The value the text holds; false with the byte offset and the fault of the first error.
bool readJson(const std::string& text, JsonValue& value, size_t& faultAt, std::string& fault);
// The member of an object by name, or nullptr.
const JsonValue* jsonMember(const JsonValue& object, const char* name);
// The line (from 1) of a byte offset of text.
long lineOfOffset(const std::string& text, size_t offset);
