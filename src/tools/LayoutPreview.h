#pragma once

#include <memory>
#include <string>

namespace engine {
class Scene;
}

// Builds the scene that `lumivale preview` shows: one layout of the pack at
// the design resolution, as the game would put it on screen.
//
// The target is one of
//   - a layout file ("menu/menu.csb", "modal/bank.csb", ...): the layout alone;
//   - "game:<location id>": the game scene as it is put together, the
//     interface over the frame with the location's layout inside it;
//   - "window:<window id>": the window wired by the window catalogue, as
//     the menu wires it, and opened through the modal window service with a
//     data set (`dataSet`, or the first one the program opens that window
//     with), over an empty scene; the location store is filled with the
//     pointer offers.
//
// Texts and button titles that are text keys are shown translated in the
// language the Translator reads, and the pictures the program picks by
// language (the loading picture, the result banner) are set, so a preview in
// Russian shows what a Russian player sees. Needs the content loaded through
// DataGame for the "game:" and "window:" targets.
class LayoutPreview {
public:
    static std::shared_ptr<engine::Scene> buildScene(const std::string& target, const std::string& dataSet,
                                                     std::string& error);
};
