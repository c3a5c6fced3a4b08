#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidxml.hpp>

// One data file read the way every data file of the game is read: the whole
// file into a zero-terminated buffer, parsed in place with rapidxml's default
// flags. All data sits in attributes; names compare case-sensitively. Every
// missing piece throws a ContentError naming the file, the element and the
// attribute.
class XmlElement {
public:
    XmlElement(const rapidxml::xml_node<>* node, const std::string* file) : node_(node), file_(file) {}

    std::string_view name() const { return {node_->name(), node_->name_size()}; }

    // First child element with that name; throws when there is none.
    XmlElement child(const char* name) const;
    std::optional<XmlElement> optionalChild(const char* name) const;

    // Number of child elements with that name.
    size_t count(const char* childName) const {
        size_t n = 0;
        forEach(childName, [&n](const XmlElement&) { ++n; });
        return n;
    }

    // Calls f(XmlElement) for every child element with that name, in file order.
    template <typename F>
    void forEach(const char* childName, F&& f) const {
        const std::string_view wanted(childName);
        for (auto* n = node_->first_node(); n; n = n->next_sibling()) {
            if (n->type() == rapidxml::node_element && sameName(std::string_view(n->name(), n->name_size()), wanted))
                f(XmlElement(n, file_));
        }
    }

    // The first attribute with that name; throws when there is none.
    std::string_view attr(std::string_view name) const;
    std::optional<std::string_view> optionalAttr(std::string_view name) const {
        for (const auto* a = node_->first_attribute(); a; a = a->next_attribute()) {
            if (sameName(std::string_view(a->name(), a->name_size()), name))
                return std::string_view(a->value(), a->value_size());
        }
        return std::nullopt;
    }
    // Several required attributes (distinct names), each the first of its
    // name as attr() would find it. Files list them in the order asked, with
    // nothing in between, so that case is one comparison each; anything else
    // takes the general walk.
    template <size_t N>
    std::array<std::string_view, N> attrs(const std::array<std::string_view, N>& names) const {
        std::array<std::string_view, N> values;
        const auto* a = node_->first_attribute();
        size_t i = 0;
        for (; i < N && a; ++i, a = a->next_attribute()) {
            if (!sameName(names[i], std::string_view(a->name(), a->name_size()))) break;
            values[i] = std::string_view(a->value(), a->value_size());
        }
        if (i < N) attrsInAnyOrder(names.data(), values.data(), N);
        return values;
    }
    std::string text(std::string_view name) const { return std::string(attr(name)); }
    // Numeric attributes: the leading number of the text, else the default.
    int intAttr(std::string_view name, int defaultValue = 0) const;
    float floatAttr(std::string_view name, float defaultValue = 0.0f) const;
    // An int that means true only when it is 1.
    bool flagAttr(std::string_view name) const { return intAttr(name) == 1; }

    const std::string& file() const { return *file_; }

private:
    // Names are short: compare them with a few overlapping loads rather than
    // a byte loop or a library call.
    static bool sameName(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        if (n < 4) return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
        if (n <= 8) return load<uint32_t>(a, 0) == load<uint32_t>(b, 0) && load<uint32_t>(a, n - 4) == load<uint32_t>(b, n - 4);
        if (n <= 16) return load<uint64_t>(a, 0) == load<uint64_t>(b, 0) && load<uint64_t>(a, n - 8) == load<uint64_t>(b, n - 8);
        return std::memcmp(a.data(), b.data(), n) == 0;
    }
    template <typename T>
    static T load(std::string_view s, size_t at) {
        T v;
        std::memcpy(&v, s.data() + at, sizeof v);
        return v;
    }
    // The general case of attrs(): fills values[i] with the first attribute
    // named names[i], throws for the first name that has none.
    void attrsInAnyOrder(const std::string_view* names, std::string_view* values, size_t n) const;
    [[noreturn]] void throwMissingAttribute(std::string_view name) const;
    const rapidxml::xml_node<>* node_;
    const std::string* file_;
};

class XmlFile {
public:
    // Reads the resource `name` through the engine's file access (so only
    // names inside the resource roots resolve) and parses it.
    static XmlFile read(const std::string& name);
    // Parses bytes that came from elsewhere; `name` is used in messages.
    // The bytes are parsed where they are, in the string's own buffer (a
    // string keeps a zero byte after its last character, as the parser needs).
    XmlFile(std::string name, std::string bytes);

    XmlFile(XmlFile&&) noexcept = default;
    XmlFile& operator=(XmlFile&&) noexcept = default;

    const std::string& name() const { return *name_; }
    // The root element, which must carry that name.
    XmlElement root(const char* rootName) const;

private:
    // Held by pointer so that elements keep a stable reference through moves.
    std::unique_ptr<std::string> name_;
    std::unique_ptr<std::string> buffer_;
    std::unique_ptr<rapidxml::xml_document<>> document_;
};
