/*
 * Fills the result panel for coins: it finds the panel under the root, writes the two translated
 * captions, then the amount awarded for passing the current location.
 */
#include "game/PanelAwardMonet.h"

#include <string>

#include "services/ControllerApp.h"
#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "game/WonPanelText.h"
#include "services/IServiceProgressLocation.h"

engine::Node* PanelAwardMonet::createPanel(engine::Node& root) {
    engine::Node* panel = won_panel::find(root, contract::won::kPanelWinMonet);
    if (!panel) return nullptr;
    const Translator* t = Translator::getInstance();
    won_panel::setText(*panel, "txt", t->t("PRIZE"));
    won_panel::setText(*panel, "point", t->t("MONET"));
    // Stays 0, and is shown as "0", when the locator returns no progress service.
    int coins = 0;
    if (auto progress = ServiceLocator::Instance()->getServiceProgressLocation())
        coins = progress->getAwardMoneyForPassLocation(ControllerApp::getInstance()->getIdLocation());
    won_panel::setText(*panel, "point_count", std::to_string(coins));
    return panel;
}
