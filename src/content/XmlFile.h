#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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
    // Several required attributes, each the first of its name as attr()
    // would find it; `Names` is a constant array of distinct names. Files
    // list them in the order asked with nothing in between, so that case is
    // checked against the names known at compile time, one comparison each;
    // anything else takes the general walk.
    template <const auto& Names>
    auto attrs() const {
        constexpr size_t N = std::tuple_size_v<std::remove_cvref_t<decltype(Names)>>;
        return [&]<size_t... I>(std::index_sequence<I...>) {
            // Left uninitialised on purpose: clearing N views per element
            // costs more than the walk; each is set before it is read.
            const rapidxml::xml_attribute<>* found[N];
            const auto* a = node_->first_attribute();
            const bool inOrder = ((a && named<Names, I>(*a) ? (found[I] = a, a = a->next_attribute(), true) : false) &&
                                  ...);
            if (!inOrder) return attrsInAnyOrder<N>(Names);
            return std::array<std::string_view, N>{std::string_view(found[I]->value(), found[I]->value_size())...};
        }(std::make_index_sequence<N>{});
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
    [[gnu::always_inline]] static bool sameName(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        if (n < 4) return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
        if (n <= 8) return load<uint32_t>(a, 0) == load<uint32_t>(b, 0) && load<uint32_t>(a, n - 4) == load<uint32_t>(b, n - 4);
        if (n <= 16) return load<uint64_t>(a, 0) == load<uint64_t>(b, 0) && load<uint64_t>(a, n - 8) == load<uint64_t>(b, n - 8);
        return std::memcmp(a.data(), b.data(), n) == 0;
    }
    template <const auto& Names, size_t I>
    static bool named(const rapidxml::xml_attribute<>& a) {
        constexpr std::string_view name = Names[I];
        constexpr size_t n = name.size();
        if (a.name_size() != n) return false;
        // The loads from the constant name fold into constants.
        const std::string_view text(a.name(), n);
        if constexpr (n == 0) {
            return true;
        } else if constexpr (n < 4) {
            return text[0] == name[0] && text[n / 2] == name[n / 2] && text[n - 1] == name[n - 1];
        } else if constexpr (n <= 8) {
            return load<uint32_t>(text, 0) == load<uint32_t>(name, 0) &&
                   load<uint32_t>(text, n - 4) == load<uint32_t>(name, n - 4);
        } else if constexpr (n <= 16) {
            return load<uint64_t>(text, 0) == load<uint64_t>(name, 0) &&
                   load<uint64_t>(text, n - 8) == load<uint64_t>(name, n - 8);
        } else {
            return std::memcmp(text.data(), name.data(), n) == 0;
        }
    }
    template <typename T>
    static T load(std::string_view s, size_t at) {
        T v;
        std::memcpy(&v, s.data() + at, sizeof v);
        return v;
    }
    // The general case of attrs(): the first attribute of each name, in the
    // order of the names; throws for the first name that has none.
    template <size_t N>
    std::array<std::string_view, N> attrsInAnyOrder(const std::array<std::string_view, N>& names) const {
        std::array<std::string_view, N> values;
        for (size_t i = 0; i < N; ++i) values[i] = attr(names[i]);
        return values;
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
