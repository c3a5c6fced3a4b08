#pragma once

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
    template <typename F>
    void forEach(const char* childName, F&& f) const {
        for (auto* n = node_->first_node(childName); n; n = n->next_sibling(childName)) {
            if (n->type() == rapidxml::node_element) f(XmlElement(n, file_));
        }
    }

    // The first attribute with that name; throws when there is none.
    std::string_view attr(const char* name) const;
    std::optional<std::string_view> optionalAttr(const char* name) const;
    std::string text(const char* name) const { return std::string(attr(name)); }
    // Numeric attributes: the leading number of the text, else the default.
    int intAttr(const char* name, int defaultValue = 0) const;
    float floatAttr(const char* name, float defaultValue = 0.0f) const;
    // An int that means true only when it is 1.
    bool flagAttr(const char* name) const { return intAttr(name) == 1; }

    const std::string& file() const { return *file_; }

private:
    const rapidxml::xml_node<>* node_;
    const std::string* file_;
};

class XmlFile {
public:
    // Reads the resource `name` through the engine's file access (so only
    // names inside the resource roots resolve) and parses it.
    static XmlFile read(const std::string& name);
    // Parses bytes that came from elsewhere; `name` is used in messages.
    XmlFile(std::string name, std::string_view bytes);

    XmlFile(XmlFile&&) noexcept = default;
    XmlFile& operator=(XmlFile&&) noexcept = default;

    const std::string& name() const { return *name_; }
    // The root element, which must carry that name.
    XmlElement root(const char* rootName) const;

private:
    // Held by pointer so that elements keep a stable reference through moves.
    std::unique_ptr<std::string> name_;
    std::vector<char> buffer_;
    std::unique_ptr<rapidxml::xml_document<>> document_;
};
