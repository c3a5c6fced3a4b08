/*
 * Compares picture outlines inside one location and appends an error for every clash it meets.
 * check() collects the outline of each object's panel picture, compares them pairwise, then walks
 * the layout tree and passes each scenery picture to checkDecoy(). The outline list runs parallel
 * to the object list, so one index must serve both. A null entry stands for a picture without an
 * outline and is skipped in the comparisons.
 */
#include "pack/LookalikeCheck.h"

#include <functional>

#include "content/LocationDto.h"
#include "core/GameFacts.h"
#include "core/LayoutContract.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace {

// Adding 0.5 before the cast rounds to the nearest whole number: 0.876 becomes 87.6, then 88.1,
// and prints as "88 %".
std::string percent(float share) { return std::to_string(static_cast<int>(share * 100.f + 0.5f)) + " %"; }

}  // namespace

void LookalikeCheck::error(const std::string& file, std::string element, std::string message) {
    findings_.push_back({PackFinding::Severity::Error, file, std::move(element), std::move(message)});
}

// A picture that is missing or does not decode has no outline; the pack
// check names it on its own.
const PictureOutline* LookalikeCheck::outlineOf(const std::string& picture) {
    auto it = outlines_.find(picture);
    if (it == outlines_.end()) {
        std::optional<PictureOutline> outline;
        if (!picture.empty() && engine::FileUtils::getInstance().isFileExist(picture))
            if (auto texture = engine::TextureCache::getInstance().addImage(picture))
                outline = PictureOutline::of(*texture);
        // A failed attempt is stored too, as an empty optional, so a bad picture is not tried
        // again.
        it = outlines_.emplace(picture, std::move(outline)).first;
    }
    // The pointer leads into a map node, which later insertions leave in place, so check() may
    // hold it while more outlines are added.
    return it->second ? &*it->second : nullptr;
}

void LookalikeCheck::check(const LocationDto& loc, const std::string& file, const engine::Node& root) {
    const std::string dataFile = facts::file::kLocationDir + loc.getId() + facts::file::kLocationSuffix;
    const auto& objects = loc.getObjects();
    std::vector<const PictureOutline*> silhouettes;
    std::set<std::string> objectNames;
    for (const HoObjectDto& object : objects) {
        objectNames.insert(object.getName());
        const PictureOutline* outline = outlineOf(object.getEqualSprite());
        // Null is pushed as well; leaving it out would shift every later index away from its
        // object.
        silhouettes.push_back(outline);
        if (outline && outline->fill() > PictureOutline::kMostFill)
            error(dataFile, object.getName() + " (panel picture)",
                  "the silhouette fills " + percent(outline->fill()) +
                      " of its box: a plain shape that does not name the object");
    }
    // Starting b after a compares each pair once. Three objects of one outline give three
    // findings: 0-1, 0-2 and 1-2.
    for (size_t a = 0; a < objects.size(); ++a)
        for (size_t b = a + 1; b < objects.size(); ++b)
            if (silhouettes[a] && silhouettes[b] && silhouettes[a]->matches(*silhouettes[b]))
                error(dataFile, objects[a].getName() + " and " + objects[b].getName(),
                      "the two silhouettes have one outline (" + percent(silhouettes[a]->overlap(*silhouettes[b])) +
                          " the same): the panel cannot tell which is meant");

    std::function<void(const engine::Node&, const std::string&)> walk = [&](const engine::Node& node,
                                                                          const std::string& path) {
        std::string picture;
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture())
            picture = sprite->getTexture()->getKey();
        if (auto* image = dynamic_cast<const engine::ui::ImageView*>(&node)) picture = image->getFile();
        if (!picture.empty()) checkDecoy(file, path, picture, objects, silhouettes);
        for (const auto& child : node.getChildren()) walk(*child, path + "." + child->getName());
    };
    // Names are tested on the root's direct children alone. A skipped child takes its whole
    // subtree with it, while a deeper node that shares an object's name is still walked as
    // scenery.
    for (const auto& child : root.getChildren())
        if (!objectNames.count(child->getName()) && child->getName() != contract::location::kPicture)
            walk(*child, child->getName());
}

void LookalikeCheck::checkDecoy(const std::string& file, const std::string& path, const std::string& picture,
                                const std::vector<HoObjectDto>& objects,
                                const std::vector<const PictureOutline*>& silhouettes) {
    // The name test comes first because it needs no decoded picture. Each return keeps a node to
    // one finding, even when it resembles several objects.
    for (const HoObjectDto& object : objects) {
        if (picture == object.getRealSprite() || picture == object.getEqualSprite()) {
            error(file, path,
                  "the scenery shows the picture of the object '" + object.getName() + "', a decoy a player takes for it");
            return;
        }
    }
    const PictureOutline* outline = outlineOf(picture);
    if (!outline) return;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!silhouettes[i] || !outline->matches(*silhouettes[i])) continue;
        error(file, path,
              "the scenery has the outline of the object '" + objects[i].getName() + "' (" +
                  percent(outline->overlap(*silhouettes[i])) + " the same), a decoy a player takes for it");
        return;
    }
}
