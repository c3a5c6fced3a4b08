#include "content/XmlFile.h"

#include <cstring>

#include "app/Helper.h"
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

std::string_view XmlElement::attr(const char* name) const {
    if (auto a = optionalAttr(name)) return *a;
    throw ContentError::missingAttribute(*file_, std::string(this->name()), name);
}

std::optional<std::string_view> XmlElement::optionalAttr(const char* name) const {
    const auto* a = node_->first_attribute(name);
    if (!a) return std::nullopt;
    return std::string_view(a->value(), a->value_size());
}

int XmlElement::intAttr(const char* name, int defaultValue) const {
    return Helper::getValFromString<int>(attr(name), defaultValue);
}

float XmlElement::floatAttr(const char* name, float defaultValue) const {
    return Helper::getValFromString<float>(attr(name), defaultValue);
}

XmlFile XmlFile::read(const std::string& name) {
    engine::FileReadResult file = engine::FileUtils::getInstance().readFile(name);
    if (!file) throw ContentError::unreadable(name, file.error.empty() ? "not found" : file.error);
    return XmlFile(name, file.data);
}

XmlFile::XmlFile(std::string name, std::string_view bytes)
    : name_(std::make_unique<std::string>(std::move(name))), document_(std::make_unique<rapidxml::xml_document<>>()) {
    // A UTF-8 byte-order mark in front of the document is not content.
    long skipped = 0;
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes.remove_prefix(3), skipped = 3;
    buffer_.resize(bytes.size() + 1);
    if (!bytes.empty()) std::memcpy(buffer_.data(), bytes.data(), bytes.size());
    buffer_.back() = '\0';
    try {
        document_->parse<0>(buffer_.data());
    } catch (const rapidxml::parse_error& e) {
        const char* where = e.where<char>();
        const long offset = where ? skipped + static_cast<long>(where - buffer_.data()) : -1;
        throw ContentError::malformed(*name_, e.what(), offset);
    }
}

XmlElement XmlFile::root(const char* rootName) const {
    for (auto* n = document_->first_node(rootName); n; n = n->next_sibling(rootName)) {
        if (n->type() == rapidxml::node_element) return XmlElement(n, name_.get());
    }
    throw ContentError::missingRoot(*name_, rootName);
}
