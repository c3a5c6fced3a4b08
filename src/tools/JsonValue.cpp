/*
 * Builds a tree of JSON values and prints it as text. Each factory sets the type tag, which alone
 * decides what gets printed; adding members or items does not check or change that tag. Printing
 * walks the tree recursively and appends to one shared string, and both public forms start from
 * that walk, the one-line form then folding the whitespace.
 */
#include "tools/JsonValue.h"

#include <cstdio>

JsonValue JsonValue::boolean(bool b) {
    JsonValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

JsonValue JsonValue::integer(int64_t n) {
    JsonValue v;
    v.type_ = Type::Integer;
    v.integer_ = n;
    return v;
}

JsonValue JsonValue::string(std::string s) {
    JsonValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.type_ = Type::Array;
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.type_ = Type::Object;
    return v;
}

// The search keeps keys unique, and a replaced value stays at its key's old place. The returned
// reference points into a vector, so a later call that adds a member can invalidate it.
JsonValue& JsonValue::set(const std::string& key, JsonValue value) {
    for (auto& [k, v] : members_)
        if (k == key) return v = std::move(value);
    members_.emplace_back(key, std::move(value));
    return members_.back().second;
}

JsonValue& JsonValue::push(JsonValue value) {
    items_.push_back(std::move(value));
    return items_.back();
}

// The pointer aims into members_ and can dangle once a new key is set.
const JsonValue* JsonValue::find(const std::string& key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

void JsonValue::writeString(std::string& out, const std::string& s) {
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonValue::write(std::string& out, int indent) const {
    // indent is the column of the line the value starts on. Children sit two deeper and the
    // closing bracket returns to it; the first line gets no padding here, because the caller has
    // already written it.
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    const std::string close(static_cast<size_t>(indent), ' ');
    switch (type_) {
        case Type::Null: out += "null"; return;
        case Type::Bool: out += bool_ ? "true" : "false"; return;
        case Type::Integer: out += std::to_string(integer_); return;
        case Type::String: writeString(out, string_); return;
        case Type::Array: {
            // Arrays of plain values stay on one line: names, ids.
            bool flat = true;
            for (const auto& i : items_) flat = flat && i.type_ != Type::Array && i.type_ != Type::Object;
            if (items_.empty() || flat) {
                out += '[';
                for (size_t i = 0; i < items_.size(); ++i) {
                    if (i) out += ", ";
                    items_[i].write(out, indent);
                }
                out += ']';
                return;
            }
            out += "[\n";
            for (size_t i = 0; i < items_.size(); ++i) {
                out += pad;
                items_[i].write(out, indent + 2);
                out += i + 1 < items_.size() ? ",\n" : "\n";
            }
            out += close + "]";
            return;
        }
        case Type::Object: {
            if (members_.empty()) {
                out += "{}";
                return;
            }
            out += "{\n";
            for (size_t i = 0; i < members_.size(); ++i) {
                out += pad;
                writeString(out, members_[i].first);
                out += ": ";
                members_[i].second.write(out, indent + 2);
                out += i + 1 < members_.size() ? ",\n" : "\n";
            }
            out += close + "}";
            return;
        }
    }
}

std::string JsonValue::pretty() const {
    std::string out;
    write(out, 0);
    out += '\n';
    return out;
}

std::string JsonValue::brief() const {
    // Only a string at the top loses its quotes; strings inside an array or object keep them.
    if (type_ == Type::String) return string_;
    std::string out;
    write(out, 0);
    // One line: fold the indentation away.
    std::string line;
    bool space = false;
    for (const char c : out) {
        if (c == '\n' || c == ' ') {
            space = true;
            continue;
        }
        // A run of whitespace becomes one space, or none just inside a bracket: an object printed
        // over three lines with "a" set to 1 folds to {"a": 1}.
        if (space && !line.empty() && line.back() != '[' && line.back() != '{' && c != ']' && c != '}') line += ' ';
        space = false;
        line += c;
    }
    return line;
}
