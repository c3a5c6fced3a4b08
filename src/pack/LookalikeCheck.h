#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pack/PackValidator.h"
#include "pack/PictureOutline.h"

class HoObjectDto;
class LocationDto;
namespace engine {
class Node;
}

// The part of a pack check that compares outlines (PictureOutline) in one
// location: the panel's silhouettes must each name their object (none a
// plain shape filling its box, no two of one outline), and no picture of
// the scenery (every sprite or image of the layout but the location picture
// and the objects' buttons) may be an object's picture or have an object's
// outline, a decoy a player takes for it. Findings name the location's data
// file for the silhouettes and the layout file for the scenery. One check
// serves a whole pack: it decodes each picture once.
class LookalikeCheck {
public:
    explicit LookalikeCheck(std::vector<PackFinding>& findings) : findings_(findings) {}

    // `file` is the layout's resource name, `root` its loaded node tree.
    void check(const LocationDto& loc, const std::string& file, const engine::Node& root);

private:
    const PictureOutline* outlineOf(const std::string& picture);
    void checkDecoy(const std::string& file, const std::string& path, const std::string& picture,
                    const std::vector<HoObjectDto>& objects, const std::vector<const PictureOutline*>& silhouettes);
    void error(const std::string& file, std::string element, std::string message);

    std::vector<PackFinding>& findings_;
    std::map<std::string, std::optional<PictureOutline>> outlines_;
};
