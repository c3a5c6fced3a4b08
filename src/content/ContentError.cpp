/*
 * Builds the exceptions for unusable content files. Each factory words one kind of failure and
 * fills the element and attribute fields to match, leaving them empty where they do not apply; the
 * constructor then puts the quoted file name in front, so a message passed in should not name the
 * file again.
 */
#include "content/ContentError.h"

// The base class is initialised before the members, so file is still whole when the message is
// joined and is moved only afterwards.
ContentError::ContentError(std::string file, std::string element, std::string attribute, const std::string& message)
    : std::runtime_error("\"" + file + "\": " + message),
      file_(std::move(file)),
      element_(std::move(element)),
      attribute_(std::move(attribute)) {}

ContentError ContentError::unreadable(const std::string& file, const std::string& reason) {
    return ContentError(file, "", "", "cannot read the file (" + reason + ")");
}

ContentError ContentError::malformed(const std::string& file, const std::string& reason, long offset) {
    return ContentError(file, "", "", "malformed XML at offset " + std::to_string(offset) + ": " + reason);
}

ContentError ContentError::missingRoot(const std::string& file, const std::string& root) {
    return ContentError(file, root, "", "the root element <" + root + "> is missing");
}

// element() returns the missing child; the parent appears only in the message.
ContentError ContentError::missingElement(const std::string& file, const std::string& parent,
                                          const std::string& child) {
    return ContentError(file, child, "", "element <" + parent + "> has no child element <" + child + ">");
}

ContentError ContentError::missingAttribute(const std::string& file, const std::string& element,
                                            const std::string& attribute) {
    return ContentError(file, element, attribute, "element <" + element + "> has no attribute \"" + attribute + "\"");
}
