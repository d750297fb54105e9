// The game starts behind its loading screen: the dots, the hand-over no
// earlier than two seconds, the screen leaving one frame later, the load's
// progress as the share of its files, --level after the hand-over, and the
// script command that waits for it.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameScene.h"
#include "core/GameController.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "levels/PlayerData.h"
#include "ui/UILoading.h"

namespace {

// Drives the game's start on a fixed clock of 1/60 s per frame, so a number of frames stands for
// an exact stretch of game time. Start builds a new engine and automation and has to run before
// the other helpers, which use what it made. LetTheFilesLoad then spends the first frame and waits
// in real time for the reader threads, after which the tests step single frames and look at the
// active scene, the loading screen and the game controller. The script test also calls the
// automation before each frame, as the script advances there.
constexpr float kFrame = 1.0f / 60.0f;

class LoadingTest : public ::testing::Test {
protected:
    // The real program's start: the loading scene, which loads the game scene.
    std::string Start(tessaly::Options options = {}, bool threaded = true) {
        // Returns RegisterGame's message: empty when the options were accepted, otherwise the
        // reason for refusing them. A second call in one test replaces both engine and automation,
        // so the game clock and the scenes start afresh.
        engine::EngineParts parts;
        auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
        // Written before the store is moved into the parts, because the local pointer is empty
        // afterwards.
        preferences->SetInt(tessaly::PlayerData::kKeyFirstTimeOpenApp, 1);
        parts.preferences = std::move(preferences);
        parts.clock = std::make_unique<engine::FixedFrameClock>(kFrame);
        parts.resourceRoot = TESSALY_TEST_RESOURCES;
        parts.echoLog = false;
        engine_ = std::make_unique<engine::Engine>(std::move(parts));
        engine_->SetPreloadOptions({threaded, threaded ? 2 : 0});
        automation_ = std::make_unique<engine::Automation>(*engine_, output_, errors_);
        return tessaly::RegisterGame(*engine_, options, *automation_);
    }
    engine::Engine& Engine() { return *engine_; }
    // Runs the frame that starts the load, then waits (in real time, not frames) until the worker
    // threads have read every file, as a fast load would have by the time the first dot lights.
    void LetTheFilesLoad() {
        Engine().RunFrame();
        const std::size_t files = tessaly::MainGameFiles(Engine()).size();
        // The limit is in real time because no frame runs in this loop and the game clock stands
        // still. A load that hangs ends in the failed check below instead of blocking the test
        // run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Engine().Decoded().Waiting() < files && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A fatal check in a helper leaves only the helper; the calling test carries on with the
        // failure recorded.
        ASSERT_EQ(Engine().Decoded().Waiting(), files);
    }
    bool LoadingScreenShown() { return Engine().Find("LoadingCanvas") != nullptr; }

    std::unique_ptr<engine::Engine> engine_;
    std::ostringstream output_;
    std::ostringstream errors_;
    // Declared last so that it is destroyed first, before the engine and the two streams it was
    // built with.
    std::unique_ptr<engine::Automation> automation_;
};

TEST_F(LoadingTest, AFastLoadStillShowsTheDotsAndHandsOverAtTwoSeconds) {
    Start();
    ASSERT_EQ(Engine().ActiveSceneName(), "Loading");
    LetTheFilesLoad();
    long long takeOverFrame = -1;
    // Counting starts at 2 because LetTheFilesLoad ran frame 1. The limit of 150 frames is 2.5 s,
    // half a second past the expected hand-over.
    for (int frame = 2; frame <= 150 && takeOverFrame < 0; ++frame) {
        Engine().RunFrame();
        const tessaly::UILoading* loading = tessaly::UILoading::Instance();
        ASSERT_NE(loading, nullptr) << "frame " << frame;
        const float t = loading->LoadTime();
        // The first dot needs more than 0.5 s, while the other two light at exactly 1.0 and 1.5 s.
        // So 0.5 s expects no dot, 1.2 s expects two and 1.5 s expects three.
        const int expected = t >= 1.5f ? 3 : t >= 1.0f ? 2 : t > 0.5f ? 1 : 0;
        EXPECT_EQ(loading->DotsLit(), expected) << "at " << t << " s";
        if (Engine().ActiveSceneName() == tessaly::kMainGameScene) {
            takeOverFrame = frame;
            // Adding up 1/60 s steps leaves small rounding errors, so a sum just under 2 s still
            // counts as 2 s.
            EXPECT_GE(t, 2.0f - 1e-4f) << "never before the minimum time";
            EXPECT_LT(t, 2.0f + kFrame) << "the files were ready long before";
            EXPECT_TRUE(loading->HasTakenOver());
            EXPECT_TRUE(LoadingScreenShown()) << "the screen stays for the hand-over frame";
        } else {
            EXPECT_FALSE(loading->HasTakenOver());
            EXPECT_EQ(tessaly::GameController::Instance(), nullptr) << "no game scene before the hand-over";
        }
    }
    ASSERT_GT(takeOverFrame, 0);
    Engine().RunFrame();
    EXPECT_FALSE(LoadingScreenShown()) << "the loading screen destroys itself one frame after";
    EXPECT_EQ(tessaly::UILoading::Instance(), nullptr);
    EXPECT_NE(tessaly::GameController::Instance(), nullptr);
}

TEST_F(LoadingTest, WithoutThreadsTheFilesAreReadOneAFrameAndTheProgressIsTheirShare) {
    Start({}, false);
    const std::size_t files = tessaly::MainGameFiles(Engine()).size();
    ASSERT_GE(files, 5u) << "the game scene reads its sounds";
    Engine().RunFrame();  // the loading screen starts its load
    std::vector<float> seen;
    // Together with the frame above, 100 frames are about 1.68 s, so the loop ends before the
    // two-second hand-over and the last sample is taken while the progress is held.
    for (int frame = 0; frame < 100 && Engine().ActiveSceneName() == "Loading"; ++frame) {
        Engine().RunFrame();
        if (const tessaly::UILoading* loading = tessaly::UILoading::Instance()) seen.push_back(loading->Progress());
    }
    // Guards the indexing below, which reads up to seen[files - 2].
    ASSERT_GE(seen.size(), files);
    // The frame that starts the load reads the first file; each later frame one more.
    for (std::size_t done = 2; done <= files; ++done) {
        // Sampling began after the second frame, so seen[0] belongs to two files read. With 5
        // files it would be 0.9 * 2 / 5 = 0.36, and seen[3] would reach 0.9.
        EXPECT_NEAR(seen[done - 2], 0.9f * static_cast<float>(done) / static_cast<float>(files), 1e-5f) << done;
    }
    EXPECT_FLOAT_EQ(seen.back(), 0.9f) << "held at 0.9 until the minimum time has passed";
}

TEST_F(LoadingTest, TheCommandLinesLevelStartsRightAfterTheHandOver) {
    tessaly::Options options;
    options.level = tessaly::LevelChoice{1, 4};
    ASSERT_EQ(Start(options), "");
    LetTheFilesLoad();
    for (int frame = 0; frame < 130 && Engine().ActiveSceneName() == "Loading"; ++frame) Engine().RunFrame();
    ASSERT_EQ(Engine().ActiveSceneName(), tessaly::kMainGameScene);
    // The hand-over frame only makes the game scene active; the chosen level is looked for one
    // frame later.
    Engine().RunFrame();
    const tessaly::LevelData* level = tessaly::GameController::Instance()->GetCurrentLevelData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->mode, 1);
    EXPECT_EQ(level->id, 4);
}

TEST_F(LoadingTest, ALevelThatIsNotInItsListIsRefusedBeforeAnythingLoads) {
    tessaly::Options options;
    options.level = tessaly::LevelChoice{1, 5000};
    // The refusal comes back as Start's result, and the empty scene name below shows that not even
    // the loading scene was entered.
    EXPECT_NE(Start(options).find("there is no level 5000 in mode 1"), std::string::npos);
    EXPECT_EQ(Engine().ActiveSceneName(), "");
}

TEST_F(LoadingTest, ReadyWaitsForTheHandOverAndFailsAfterTenSecondsWithout) {
    Start();
    LetTheFilesLoad();
    const engine::ParsedScript script = engine::ParseScript("ready\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    automation_->Play(script.commands);
    for (int frame = 0; frame < 400 && automation_->IsPlaying(); ++frame) {
        automation_->BeforeFrame();
        // BeforeFrame can finish the script. Leaving here avoids one more frame, which would move
        // the clock that is checked below.
        if (!automation_->IsPlaying()) break;
        Engine().RunFrame();
    }
    EXPECT_EQ(automation_->Finish(), 0) << errors_.str();
    EXPECT_EQ(Engine().ActiveSceneName(), tessaly::kMainGameScene);
    EXPECT_NEAR(Engine().Time().time, 2.0, 3 * kFrame) << "the script went on as soon as the game took over";

    // A game that never becomes ready stops the script after ten seconds of game time.
    Start();
    // Set after Start, because Start creates a new automation and an earlier condition would be
    // lost with the old one.
    automation_->SetReadyCondition([] { return false; });
    automation_->Play(script.commands);
    const double started = Engine().Time().time;
    // 1200 frames are 20 s, twice the script's limit, so the loop ends even if the command never
    // gives up.
    for (int frame = 0; frame < 1200 && automation_->IsPlaying(); ++frame) {
        automation_->BeforeFrame();
        if (!automation_->IsPlaying()) break;
        Engine().RunFrame();
    }
    EXPECT_EQ(automation_->Finish(), engine::Automation::kFailureExitCode);
    EXPECT_NE(errors_.str().find("ready: the game was not ready after 10 s"), std::string::npos) << errors_.str();
    EXPECT_NEAR(Engine().Time().time - started, 10.0, 3 * kFrame);
}

}  // namespace
