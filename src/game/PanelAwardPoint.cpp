/*
 * Fills the result panel for points with a translated caption and the points awarded for the
 * current location, then plays the win sound.
 */
#include "game/PanelAwardPoint.h"

#include <string>

#include "services/ControllerApp.h"
#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "game/WonPanelText.h"
#include "services/IServiceProgressLocation.h"

engine::Node* PanelAwardPoint::createPanel(engine::Node& root) {
    engine::Node* panel = won_panel::find(root, contract::won::kPanelWinPoints);
    if (!panel) return nullptr;
    auto* locator = ServiceLocator::Instance();
    won_panel::setText(*panel, "txt", Translator::getInstance()->t("won_point"));
    int points = 0;
    if (auto progress = locator->getServiceProgressLocation())
        points = progress->getAwardPoint(ControllerApp::getInstance()->getIdLocation());
    // The points are a whole number, so the decimals are fixed text; without a progress service
    // this reads "0,00".
    won_panel::setText(*panel, "point", std::to_string(points) + ",00");
    // Reached only when the panel was found, so a layout without it gets no sound either.
    if (auto audio = locator->getServiceAudio())
        audio->playEffect("music/effects/common/you_win_handled.mp3");
    return panel;
}
