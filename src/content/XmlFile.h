#pragma once

#include <array>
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

    // Calls f(XmlElement) for every child element with that name, in file order.
    // Number of child elements with that name.
    size_t count(const char* childName) const {
        size_t n = 0;
        forEach(childName, [&n](const XmlElement&) { ++n; });
        return n;
    }

    template <typename F>
    void forEach(const char* childName, F&& f) const {
        for (auto* n = node_->first_node(childName); n; n = n->next_sibling(childName)) {
            if (n->type() == rapidxml::node_element) f(XmlElement(n, file_));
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
    // Several required attributes in one walk over the element's attributes
    // (each the first of its name, as attr() would find it); the walk expects
    // them in the order asked and costs one comparison each when they are.
    template <size_t N>
    std::array<std::string_view, N> attrs(const std::array<std::string_view, N>& names) const {
        // A found slot has a non-null view (rapidxml gives empty values a
        // static empty string, never null).
        std::array<std::string_view, N> values{};
        size_t expected = 0;
        size_t missing = N;
        for (const auto* a = node_->first_attribute(); a && missing; a = a->next_attribute()) {
            const std::string_view name(a->name(), a->name_size());
            size_t slot = N;
            if (expected < N && !values[expected].data() && sameName(names[expected], name)) {
                slot = expected;
            } else {
                for (size_t i = 0; i < N; ++i)
                    if (!values[i].data() && sameName(names[i], name)) {
                        slot = i;
                        break;
                    }
            }
            if (slot == N) continue;
            values[slot] = std::string_view(a->value(), a->value_size());
            expected = slot + 1;
            --missing;
        }
        if (missing)
            for (size_t i = 0; i < N; ++i)
                if (!values[i].data()) throwMissingAttribute(names[i]);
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
    // Attribute names are short; a plain loop beats a library call here.
    static bool sameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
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
