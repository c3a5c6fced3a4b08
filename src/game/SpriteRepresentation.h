#pragma once

#include <string>

#include "content/SpriteDto.h"

// One object of a location as this play shows it: the names of its pictures
// and caption, the placement chosen for this play, and whether it is one of
// the objects to find (true) or a decoy that only stays in the picture.
struct SpriteRepresentation {
    SpriteRepresentation(std::string objectName, std::string equal, std::string caption, std::string real,
                         SpriteDto chosen, bool isActive)
        : name(std::move(objectName)),
          equalSprite(std::move(equal)),
          text(std::move(caption)),
          realSprite(std::move(real)),
          placement(chosen),
          active(isActive) {}

    // The object's node name in the location layout (its button).
    std::string name;
    // Picture shown in the panel of objects to find.
    std::string equalSprite;
    // Caption key for the text panel.
    std::string text;
    // Picture of the real object (the highlight is drawn from it).
    std::string realSprite;
    SpriteDto placement;
    bool active;
};
