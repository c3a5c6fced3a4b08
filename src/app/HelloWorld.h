#pragma once

#include <memory>

#include "core/GameFacts.h"
#include "core/IFollowsScreen.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class EventListenerKeyboard;
class TexturePrefetch;
}  // namespace engine

class GameAreaView;
class GamePause;
class InterfaceLocationPart;
class PanZoomLayer;

// The game scene: a loading screen, then after a short delay the location
// of the chosen id inside a pan-and-zoom layer within the game frame, the
// game interface over it, and the game view, whose entering starts the play.
class HelloWorld : public engine::Layer, public IFollowsScreen {
public:
    static constexpr float kContentDelay = 1.9f;
    static constexpr const char* kContentKey = "game_content";
    static constexpr const char* kSecondKey = "game_second";
    static constexpr const char* kResultPollKey = "game_result_prefetch";
    static constexpr const char* kResultPicturesKey = "game_result_pictures";
    // When the result scene's pictures start decoding, after the content.
    static constexpr float kResultPicturesDelay = 1.f;
    // Where the frame stands: above the panel of objects to find.
    static constexpr float kFrameY = facts::kObjectPanelHeight;
    // The largest zoom, as a share of the pan-and-zoom layer's own maximum.
    static constexpr float kMaxScaleShareA = 0.9f;
    static constexpr float kMaxScaleShareB = 0.67f;

    static std::shared_ptr<engine::Scene> createScene();
    ~HelloWorld() override;
    bool init() override;
    const char* kindName() const override { return "HelloWorld"; }

    // nullptr until the content step ran.
    PanZoomLayer* getPanZoomLayer() const { return panZoom_; }
    engine::Node* getFrame() const { return frame_.get(); }
    engine::Node* getLocation() const { return location_.get(); }
    const std::shared_ptr<GameAreaView>& getView() const { return view_; }
    // The content step ran and its frame shows (from the frame after it).
    bool isContentShown() const { return view_ && frame_ && frame_->isVisible(); }
    const std::shared_ptr<InterfaceLocationPart>& getInterface() const { return interface_; }
    // The pause card (P, the window's focus, the background); nullptr
    // until the content step ran.
    const std::shared_ptr<GamePause>& getPause() const { return pause_; }
    // The game scene's layer of the running scene, if a game runs.
    static HelloWorld* running();

    // After a resize: the scene centred again, the picture's pan range and
    // the panel laid out for the new shape; the play goes on as it was.
    void followScreen() override;

private:
    void initContent();
    void fitPictureToScreen();
    void onKeyReleased(int key);

    PanZoomLayer* panZoom_ = nullptr;
    std::shared_ptr<engine::Node> frame_;
    std::shared_ptr<engine::Node> location_;
    std::shared_ptr<GameAreaView> view_;
    std::shared_ptr<InterfaceLocationPart> interface_;
    std::shared_ptr<engine::EventListenerKeyboard> keys_;
    std::shared_ptr<GamePause> pause_;
    // The content's pictures, decoded while the loading screen shows.
    std::shared_ptr<engine::TexturePrefetch> prefetch_;
    // The result scene's pictures, decoded while the game is played: the
    // last find builds the result at once, in that frame.
    std::shared_ptr<engine::TexturePrefetch> resultPrefetch_;
};
