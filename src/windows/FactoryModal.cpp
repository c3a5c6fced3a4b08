/*
 * Chooses the window class from an entry's type and, for "anim", the animation from its data, then
 * hands the window its layout path. Nothing is loaded here.
 */
#include "windows/FactoryModal.h"

#include "windows/AnimationEnergy.h"
#include "windows/AnimationModalWindow.h"
#include "windows/AnimationMonet.h"

std::shared_ptr<ModalLayer> FactoryModal::getModal(const std::shared_ptr<DataInitModal>& data) {
    std::shared_ptr<ModalLayer> window;
    if (data && data->type == "anim") {
        std::shared_ptr<IAnimationModal> animation;
        if (data->data == "monet")
            animation = std::make_shared<AnimationMonet>();
        else if (data->data == "energy")
            animation = std::make_shared<AnimationEnergy>();
        window = std::make_shared<AnimationModalWindow>(std::move(animation));
    } else {
        window = std::make_shared<ModalLayer>();
    }
    // A null entry still yields a plain window, but one whose layout path was not set.
    if (data) window->setPathToLayer(data->path);
    return window;
}
