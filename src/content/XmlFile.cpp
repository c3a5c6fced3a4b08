/*
 * Reads a resource into memory, parses it in place and hands out XmlElement views for walking the
 * tree. Elements and the string views they return point into the XmlFile's document, buffer and
 * name, so the XmlFile must outlive them. Required lookups are built on the optional ones and turn
 * an empty result into a ContentError.
 */
#include "content/XmlFile.h"

#include "core/Helper.h"
#include "content/ContentError.h"
#include "engine/files/FileUtils.h"

XmlElement XmlElement::child(const char* name) const {
    if (auto c = optionalChild(name)) return *c;
    throw ContentError::missingElement(*file_, std::string(this->name()), name);
}

std::optional<XmlElement> XmlElement::optionalChild(const char* name) const {
    for (auto* n = node_->first_node(name); n; n = n->next_sibling(name)) {
        if (n->type() == rapidxml::node_element) return XmlElement(n, file_);
    }
    return std::nullopt;
}

std::string_view XmlElement::attr(std::string_view name) const {
    if (auto a = optionalAttr(name)) return *a;
    throwMissingAttribute(name);
}

void XmlElement::throwMissingAttribute(std::string_view name) const {
    throw ContentError::missingAttribute(*file_, std::string(this->name()), std::string(name));
}

int XmlElement::intAttr(std::string_view name, int defaultValue) const {
    // The default covers only text that yields no number; an absent attribute still throws from
    // attr().
    return Helper::getValFromString<int>(attr(name), defaultValue);
}

float XmlElement::floatAttr(std::string_view name, float defaultValue) const {
    return Helper::getValFromString<float>(attr(name), defaultValue);
}

XmlFile XmlFile::read(const std::string& name) {
    engine::FileReadResult file = engine::FileUtils::getInstance().readFile(name);
    if (!file) throw ContentError::unreadable(name, file.error.empty() ? "not found" : file.error);
    return XmlFile(name, std::move(file.data));
}

XmlFile::XmlFile(std::string name, std::string bytes)
    : name_(std::make_unique<std::string>(std::move(name))),
      buffer_(std::make_unique<std::string>(std::move(bytes))),
      document_(std::make_unique<rapidxml::xml_document<>>()) {
    char* text = buffer_->data();
    // A UTF-8 byte-order mark in front of the document is not content.
    const std::string& b = *buffer_;
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xEF && static_cast<unsigned char>(b[1]) == 0xBB &&
        static_cast<unsigned char>(b[2]) == 0xBF)
        text += 3;
    try {
        // The parser writes into the buffer and keeps pointers to it, so the buffer must not be
        // changed or reallocated afterwards.
        document_->parse<0>(text);
    } catch (const rapidxml::parse_error& e) {
        const char* where = e.where<char>();
        // Counted from the start of the buffer, byte-order mark included: an error at index 4 of
        // the text after a mark is reported as offset 7. Without a position the offset is -1.
        const long offset = where ? static_cast<long>(where - buffer_->data()) : -1;
        throw ContentError::malformed(*name_, e.what(), offset);
    }
}

XmlElement XmlFile::root(const char* rootName) const {
    for (auto* n = document_->first_node(rootName); n; n = n->next_sibling(rootName)) {
        if (n->type() == rapidxml::node_element) return XmlElement(n, name_.get());
    }
    throw ContentError::missingRoot(*name_, rootName);
}
