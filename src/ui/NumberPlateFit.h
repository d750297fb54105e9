#pragma once
// Keeps a picture tile's number plate just round the number: shown with the
// number, as wide as its digits (up to the label's width), one line high.

#include "engine/Component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace tessaly {

class NumberPlateFit : public engine::Component {
public:
    void Follow(const engine::Label& number, engine::GameObject& plate);
    void Update() override;

private:
    const engine::Label* number_ = nullptr;
    engine::GameObject* plate_ = nullptr;
};

}  // namespace tessaly
