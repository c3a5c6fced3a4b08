/*
 * Builds the row of stars on the result panel from the location's star count and points. The
 * places are filled from left to right by one running index: open stars first, then one star drawn
 * by a shader that gets the share of points earned, then closed stars. The width of the closed
 * picture sets the spacing, so that texture is loaded before anything is placed.
 */
#include "game/PanelWonStar.h"

#include <algorithm>
#include <cmath>

#include "services/ControllerApp.h"
#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "game/WonPanelText.h"
#include "services/IServiceProgressLocation.h"

namespace {

constexpr const char* kStarOpen = "menu/data/star.png";
constexpr const char* kStarClosed = "menu/data/star_close.png";

// Share of the way from the last star to the next, in [0, 1]. A location
// with no points and none missing (a table without a next threshold) shows
// its next star closed rather than dividing by zero.
float shareToNextStar(int points, int rest) {
    // For example, 30 points with 10 missing give 30 / 40 = 0.75.
    const int total = points + rest;
    if (total <= 0) return 0.f;
    // The clamp matters when one of the numbers is negative: 12 points with -2 missing would give
    // 1.2 and become 1.
    return std::clamp(static_cast<float>(points) / static_cast<float>(total), 0.f, 1.f);
}

}  // namespace

engine::Node* PanelWonStar::createPanel(engine::Node& root) {
    engine::Node* panel = won_panel::find(root, contract::won::kPanelInfoStar);
    if (!panel) return nullptr;
    auto closedTexture = engine::TextureCache::getInstance().addImage(kStarClosed);
    // Without the picture there is no width to space the stars by, so the panel is returned with
    // no stars added.
    if (!closedTexture) {
        ENGINE_LOG_ERROR("result scene: star picture \"%s\" cannot be read", kStarClosed);
        return panel;
    }
    const float w = closedTexture->getContentSize().width;
    const float x0 = 1.5f * w;
    const float y = std::trunc(panel->getContentSize().height * 3.f / 5.f);

    int stars = 0, points = 0, rest = 0;
    if (auto progress = ServiceLocator::Instance()->getServiceProgressLocation()) {
        const std::string& id = ControllerApp::getInstance()->getIdLocation();
        // Keeps the loops below within the row even if the stored count is larger than the number
        // of places.
        stars = std::clamp(progress->getCountStar(id), 0, kStarPlaces);
        points = progress->getCountPointByLocation(id);
        rest = progress->getRestPointToNextStar(id);
    }

    int place = 0;
    // Reads `place` by reference at each call. The callers advance it even when a sprite could not
    // be created, so a failed star leaves a gap and the others keep their positions.
    auto put = [&](engine::Sprite::Ptr star) {
        if (!star) return;
        star->setPosition(x0 + w * static_cast<float>(place), y);
        panel->addChild(star);
    };
    for (; place < stars; ++place) put(engine::Sprite::create(kStarOpen));
    // Skipped when all places are open. With 2 stars, places 0 and 1 are open, place 2 is the
    // partial one and the rest are closed.
    if (place < kStarPlaces) {
        auto partial = engine::Sprite::create(kStarClosed);
        program_ = engine::ShaderProgram::createWithFilenames("shaders/menu/CoolShader.vert",
                                                              "shaders/menu/custom.frag");
        // If the shader program cannot be made, the place still shows the plain closed star.
        if (partial && program_) {
            // Attribute locations take effect at the next link, so they must be bound before
            // link(); uniform locations exist only after it, so updateUniforms() follows.
            program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_POSITION,
                                         engine::VERTEX_ATTRIB_POSITION);
            program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_COLOR,
                                         engine::VERTEX_ATTRIB_COLOR);
            program_->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_TEX_COORD,
                                         engine::VERTEX_ATTRIB_TEX_COORD);
            program_->link();
            program_->updateUniforms();
            program_->use();
            auto state = std::make_shared<engine::ShaderState>(program_);
            // Despite its name, the uniform receives a share from 0 to 1, not 0 to 100.
            state->setUniformFloat("percent", shareToNextStar(points, rest));
            state->setUniformTexture("img_star_open",
                                     engine::TextureCache::getInstance().addImage(kStarOpen));
            partial->setShaderState(state);
        }
        put(partial);
        ++place;
    }
    for (; place < kStarPlaces; ++place) put(engine::Sprite::create(kStarClosed));
    return panel;
}
