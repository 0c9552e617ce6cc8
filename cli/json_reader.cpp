// A small JSON reader for the files import reads: values as a tree, strings in UTF-8.
#include "cli/json_reader.h"

#include <cstdlib>
#include <cstring>

namespace {

struct JsonText {
    const std::string& text;
    size_t at;
    std::string fault;
};

constexpr int deepest = 64;

void skipBlanks(JsonText& in) {
    while (in.at < in.text.size() && std::strchr(" \t\r\n", in.text[in.at]) && in.text[in.at])
        ++in.at;
}

bool fail(JsonText& in, const char* why) {
    if (in.fault.empty()) in.fault = why;
    return false;
}

void appendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool readHex4(JsonText& in, unsigned long& code) {
    if (in.at + 4 > in.text.size()) return fail(in, "a \\u escape cut short");
    code = 0;
    for (int digit = 0; digit < 4; ++digit) {
        char character = in.text[in.at + static_cast<size_t>(digit)];
        const char* hex = "0123456789abcdef0123456789ABCDEF";
        const char* found = character ? std::strchr(hex, character) : nullptr;
        if (!found) return fail(in, "a \\u escape without four hex digits");
        code = code * 16 + static_cast<unsigned long>((found - hex) % 16);
    }
    in.at += 4;
    return true;
}

// \uXXXX, a pair of them for a character beyond the first plane.
bool readUnicodeEscape(JsonText& in, std::string& out) {
    unsigned long code = 0;
    if (!readHex4(in, code)) return false;
    if (code >= 0xD800 && code < 0xDC00 && in.text.compare(in.at, 2, "\\u") == 0) {
        in.at += 2;
        unsigned long low = 0;
        if (!readHex4(in, low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail(in, "a \\u escape of half a character");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, code);
    return true;
}

bool readString(JsonText& in, std::string& out) {
    ++in.at;  // the opening quote
    while (in.at < in.text.size()) {
        char character = in.text[in.at++];
        if (character == '"') return true;
        if (static_cast<unsigned char>(character) < 0x20)
            return fail(in, "a control character in a string");
        if (character != '\\') {
            out += character;
            continue;
        }
        if (in.at >= in.text.size()) break;
        char escaped = in.text[in.at++];
        const char* from = "\"\\/bfnrt";
        const char* to = "\"\\/\b\f\n\r\t";
        if (escaped == 'u') {
            if (!readUnicodeEscape(in, out)) return false;
        } else if (const char* found = std::strchr(from, escaped); found && escaped) {
            out += to[found - from];
        } else {
            return fail(in, "an unknown escape in a string");
        }
    }
    return fail(in, "a string without its closing quote");
}

bool readNumber(JsonText& in, JsonValue& value) {
    const char* begin = in.text.c_str() + in.at;
    char* end = nullptr;
    value.number = std::strtod(begin, &end);
    if (end == begin) return fail(in, "no JSON value");
    value.kind = JsonKind::Number;
    value.text.assign(begin, static_cast<size_t>(end - begin));
    in.at += static_cast<size_t>(end - begin);
    return true;
}

bool readWord(JsonText& in, JsonValue& value) {
    static const struct {
        const char* word;
        JsonKind kind;
        bool truth;
    } words[] = {{"null", JsonKind::Null, false},
                 {"true", JsonKind::Bool, true},
                 {"false", JsonKind::Bool, false}};
    for (const auto& word : words) {
        if (in.text.compare(in.at, std::strlen(word.word), word.word) != 0) continue;
        value.kind = word.kind;
        value.truth = word.truth;
        in.at += std::strlen(word.word);
        return true;
    }
    return readNumber(in, value);
}

bool readValue(JsonText& in, JsonValue& value, int depth);

// The items of an array or the members of an object, up to the closing bracket.
bool readItems(JsonText& in, JsonValue& value, int depth, char closing) {
    ++in.at;
    skipBlanks(in);
    if (in.at < in.text.size() && in.text[in.at] == closing) return ++in.at, true;
    while (true) {
        skipBlanks(in);
        if (closing == '}') {
            if (in.at >= in.text.size() || in.text[in.at] != '"') return fail(in, "no member name");
            value.members.emplace_back();
            if (!readString(in, value.members.back().first)) return false;
            skipBlanks(in);
            if (in.at >= in.text.size() || in.text[in.at] != ':')
                return fail(in, "no ':' after a member name");
            ++in.at;
        }
        JsonValue& item = closing == '}' ? value.members.back().second
                                         : (value.items.emplace_back(), value.items.back());
        if (!readValue(in, item, depth + 1)) return false;
        skipBlanks(in);
        if (in.at < in.text.size() && in.text[in.at] == ',') {
            ++in.at;
            continue;
        }
        if (in.at < in.text.size() && in.text[in.at] == closing) return ++in.at, true;
        return fail(
            in, closing == ']' ? "no ',' or ']' after an item" : "no ',' or '}' after a member");
    }
}

bool readValue(JsonText& in, JsonValue& value, int depth) {
    if (depth > deepest) return fail(in, "nested too deeply");
    skipBlanks(in);
    if (in.at >= in.text.size()) return fail(in, "the text ends before a value");
    char first = in.text[in.at];
    if (first == '"') {
        value.kind = JsonKind::String;
        return readString(in, value.text);
    }
    if (first == '[' || first == '{') {
        value.kind = first == '[' ? JsonKind::Array : JsonKind::Object;
        return readItems(in, value, depth, first == '[' ? ']' : '}');
    }
    return readWord(in, value);
}

}  // namespace

bool readJson(const std::string& text, JsonValue& value, size_t& faultAt, std::string& fault) {
    JsonText in{text, 0, ""};
    value = JsonValue{};
    bool read = readValue(in, value, 0);
    skipBlanks(in);
    if (read && in.at < text.size()) read = fail(in, "more text after the value");
    faultAt = in.at;
    fault = in.fault;
    return read;
}

const JsonValue* jsonMember(const JsonValue& object, const char* name) {
    for (const auto& member : object.members) {
        if (member.first == name) return &member.second;
    }
    return nullptr;
}

long lineOfOffset(const std::string& text, size_t offset) {
    long line = 1;
    for (size_t at = 0; at < offset && at < text.size(); ++at)
        line += text[at] == '\n';
    return line;
}
