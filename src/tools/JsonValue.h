#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A small JSON value for the state dump: objects keep their keys in the order
// they were set, so that the same state always prints the same bytes.
class JsonValue {
public:
    enum class Type { Null, Bool, Integer, String, Array, Object };

    JsonValue() = default;
    static JsonValue boolean(bool b);
    static JsonValue integer(int64_t n);
    static JsonValue string(std::string s);
    static JsonValue array();
    static JsonValue object();

    Type type() const { return type_; }
    bool isNumber() const { return type_ == Type::Integer; }
    int64_t asInteger() const { return integer_; }
    bool asBool() const { return bool_; }
    const std::string& asString() const { return string_; }
    const std::vector<JsonValue>& items() const { return items_; }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }

    // Object: sets (or replaces) a member and returns it.
    JsonValue& set(const std::string& key, JsonValue value);
    // Array: appends.
    JsonValue& push(JsonValue value);
    // Object member by key, or nullptr.
    const JsonValue* find(const std::string& key) const;

    // Two-space indented text ending in a newline.
    std::string pretty() const;
    // The value as one line: strings without quotes, everything else as JSON.
    std::string brief() const;

private:
    void write(std::string& out, int indent) const;
    static void writeString(std::string& out, const std::string& s);

    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t integer_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};
