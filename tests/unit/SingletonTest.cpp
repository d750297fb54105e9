// The single-instance template, by kind: made on demand, placed and kept
// across scenes (a second one removes itself), placed with its scene (the
// latest is the instance until it goes).

#include <gtest/gtest.h>

#include <memory>

#include "engine/Singleton.h"
#include "support/EngineFixture.h"

namespace {

// Names no kind, so it takes the template's default, and it needs no Awake because Instance itself
// makes the object.
class OnDemand : public engine::Singleton<OnDemand> {};

class Kept : public engine::Singleton<Kept, engine::InstanceKind::KeptAcrossScenes> {
public:
    // Keeps the answer of the claim, so a test can tell the component that became the instance
    // from the one that was refused.
    void Awake() override { claimed = ClaimInstance(); }
    bool claimed = false;
};

class OfTheScene : public engine::Singleton<OfTheScene, engine::InstanceKind::OfTheScene> {
public:
    // The answer is ignored, since here a later claim takes over from an earlier one.
    void Awake() override { ClaimInstance(); }
};

class SingletonTest : public test_support::EngineFixture {
protected:
    template <class T>
    T& Place(const std::string& name) {
        // The component is attached before the object joins the engine. Moving the pointer leaves
        // the object where it is, so the returned reference stays valid until the object is
        // destroyed.
        auto object = std::make_unique<engine::GameObject>(name);
        T& component = object->AddComponent<T>();
        TheEngine().AddRoot(std::move(object));
        return component;
    }
};

TEST_F(SingletonTest, AnInstanceMadeOnDemandIsMadeOnceAndGoneForTheRestOfTheRun) {
    OnDemand* made = OnDemand::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(OnDemand::Instance(), made);
    EXPECT_EQ(made->gameObject().Name(), "(singleton) OnDemand");
    TheEngine().Destroy(made->gameObject());
    // A frame runs after Destroy, so the removal has taken effect before Instance is asked again.
    RunFrames(1);
    EXPECT_EQ(OnDemand::Instance(), nullptr) << "not made again while the app quits";
}

TEST_F(SingletonTest, APlacedInstanceKeptAcrossScenesIsTheFirstAndASecondRemovesItself) {
    EXPECT_EQ(Kept::Instance(), nullptr) << "never made on demand";
    Kept& first = Place<Kept>("First");
    Kept& second = Place<Kept>("Second");
    // Both flags are read before the next frame, because the second component removes itself and
    // its reference must not be used afterwards.
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(second.claimed);
    RunFrames(1);
    EXPECT_EQ(Kept::Instance(), &first);
    TheEngine().Destroy(first.gameObject());
    RunFrames(1);
    // The place stays empty once the first has gone: the refused second one does not move up.
    EXPECT_EQ(Kept::Instance(), nullptr);
}

TEST_F(SingletonTest, APlacedInstanceOfTheSceneIsTheLatestUntilItGoes) {
    OfTheScene& old = Place<OfTheScene>("Old");
    OfTheScene& current = Place<OfTheScene>("Current");
    EXPECT_EQ(OfTheScene::Instance(), &current);
    // The older one goes first, to show that its departure clears the instance only if it is the
    // instance itself.
    TheEngine().Destroy(old.gameObject());
    RunFrames(1);
    EXPECT_EQ(OfTheScene::Instance(), &current) << "the old one going leaves the current one";
    TheEngine().Destroy(current.gameObject());
    RunFrames(1);
    EXPECT_EQ(OfTheScene::Instance(), nullptr);
}

}  // namespace
