#pragma once

#include <stdexcept>
#include <string>

// A content or configuration file that the game cannot use: missing,
// malformed, or lacking an element or attribute it must have. These files
// ship with the product, so this is a packaging error; the launch catches it
// and stops instead of running on half-loaded data.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string element, std::string attribute, const std::string& message);

    // The file the problem is in (its resource name).
    const std::string& file() const { return file_; }
    // The element concerned; empty when the file as a whole is at fault.
    const std::string& element() const { return element_; }
    // The attribute concerned; empty when an element is at fault.
    const std::string& attribute() const { return attribute_; }

    // "data/menu.xml": cannot read the file (…)
    static ContentError unreadable(const std::string& file, const std::string& reason);
    // "data/menu.xml": malformed XML at offset 12: expected >
    static ContentError malformed(const std::string& file, const std::string& reason, long offset);
    // "data/menu.xml": the root element <rooms> is missing
    static ContentError missingRoot(const std::string& file, const std::string& root);
    // "data/location/a.xml": element <location> has no child element <items>
    static ContentError missingElement(const std::string& file, const std::string& parent, const std::string& child);
    // "data/menu.xml": element <room> has no attribute "id"
    static ContentError missingAttribute(const std::string& file, const std::string& element,
                                         const std::string& attribute);

private:
    std::string file_;
    std::string element_;
    std::string attribute_;
};
