/*
 * Fills the result panel that tells how many points are missing to the next star: three translated
 * captions and one number, read from the progress service for the current location.
 */
#include "game/PanelPointNextStar.h"

#include <string>

#include "services/ControllerApp.h"
#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "game/WonPanelText.h"
#include "services/IServiceProgressLocation.h"

engine::Node* PanelPointNextStar::createPanel(engine::Node& root) {
    engine::Node* panel = won_panel::find(root, contract::won::kPanelPointNextStar);
    if (!panel) return nullptr;
    const Translator* t = Translator::getInstance();
    won_panel::setText(*panel, "txt", t->t("point_before"));
    won_panel::setText(*panel, "txt_1", t->t("NEXT"));
    // The colon is appended here, so a translation that carried its own would show two.
    won_panel::setText(*panel, "txt_a", t->t("STAR") + ":");
    int rest = 0;
    if (auto progress = ServiceLocator::Instance()->getServiceProgressLocation())
        rest = progress->getRestPointToNextStar(ControllerApp::getInstance()->getIdLocation());
    won_panel::setText(*panel, "txt_0", std::to_string(rest));
    return panel;
}
