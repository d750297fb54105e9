// A toggle's look follows its state from creation on.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "support/EngineFixture.h"
#include "ui/ScreenHelpers.h"

using tessaly::ToggleChange;

// Builds a switch from a Toggle, an Image and a ToggleChange, then checks which child object is
// active and which sprite the panel shows. Place wires the parts before it hands the root to the
// engine, since creation needs them, and returns raw pointers to objects that the engine then
// owns. The two sprites are held by the fixture and told apart by pointer, so their contents don't
// matter.
class ScreenHelpersTest : public test_support::EngineFixture {
protected:
    struct Switch {
        engine::Toggle* toggle;
        ToggleChange* look;
        engine::GameObject* on;
        engine::GameObject* off;
    };
    std::shared_ptr<engine::Sprite> onSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> offSprite = std::make_shared<engine::Sprite>();

    // A toggle with its two state objects, built off-scene and placed at once (so creation runs then).
    Switch Place(bool startsOn) {
        auto root = std::make_unique<engine::GameObject>("Switch");
        auto& toggle = root->AddComponent<engine::Toggle>();
        // The state is set before the listener exists, so the starting look can come only from
        // creation, not from a change.
        toggle.SetIsOn(startsOn, false);
        auto& panel = root->AddComponent<engine::Image>();
        engine::GameObject& on = root->CreateChild("On");
        engine::GameObject& off = root->CreateChild("Off");
        auto& look = root->AddComponent<ToggleChange>();
        look.toggleControl = &toggle;
        look.panel = &panel;
        look.OnOff = {&on, &off};
        look.OnOffSpr = {onSprite, offSprite};
        toggle.AddListener([&look](bool) { look.OnToggleChange(); });
        TheEngine().AddRoot(std::move(root));
        return {&toggle, &look, &on, &off};
    }
};

TEST_F(ScreenHelpersTest, AToggleOffAtCreationShowsTheOffEntryAndSpriteBeforeAnyInput) {
    const Switch s = Place(false);
    EXPECT_FALSE(s.on->ActiveSelf());
    EXPECT_TRUE(s.off->ActiveSelf());
    EXPECT_EQ(s.look->panel->sprite, offSprite);
}

TEST_F(ScreenHelpersTest, EachChangeOfStateSwapsTheEntriesAndTheSprite) {
    const Switch s = Place(true);
    EXPECT_TRUE(s.on->ActiveSelf());
    EXPECT_FALSE(s.off->ActiveSelf());
    EXPECT_EQ(s.look->panel->sprite, onSprite);
    // This change is carried to the look by the listener from Place, which calls OnToggleChange.
    s.toggle->SetIsOn(false);
    EXPECT_FALSE(s.on->ActiveSelf());
    EXPECT_TRUE(s.off->ActiveSelf());
    EXPECT_EQ(s.look->panel->sprite, offSprite);
    s.toggle->SetIsOn(true);
    EXPECT_TRUE(s.on->ActiveSelf());
    EXPECT_EQ(s.look->panel->sprite, onSprite);
}
