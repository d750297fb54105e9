#include "app/GameScene.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/BoardView.h"
#include "app/HostLoop.h"
#include "app/LevelSelectView.h"
#include "app/SceneBehaviours.h"
#include "app/SceneKit.h"
#include "app/Theme.h"
#include "app/ThemeTint.h"
#include "app/UiArt.h"
#include "app/Views.h"
#include "audio/AttemptSounds.h"
#include "audio/SoundManager.h"
#include "core/AttemptSaver.h"
#include "core/FreePlayChoice.h"
#include "core/GameController.h"
#include "engine/AudioDevice.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "levels/LevelManager.h"
#include "levels/TutorialManager.h"
#include "services/AdNetworkManager.h"
#include "services/AttemptAnalytics.h"
#include "services/RemoteServicesController.h"
#include "services/Tavo_AdManager.h"
#include "ui/ScreenHelpers.h"
#include "ui/ScreenLayout.h"
#include "ui/UIBestSolution.h"
#include "ui/UIBoardOfTheDay.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIKeyboard.h"
#include "ui/UIMyPictures.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupFreePlay.h"
#include "ui/UIPopupStatistics.h"
#include "ui/UIPopupWin.h"
#include "ui/UIReplay.h"

namespace tessaly {

namespace {

// Every sound of the game: clip file, looping, volume.
struct AudioRow {
    TypeAudio type;
    const char* clip;
    bool loop;
    float volume;
};
constexpr AudioRow kAudioTable[] = {
    {TypeAudio::BG_Music, "Audio/bg_music", true, 0.45f},
    {TypeAudio::BG_Win, "Audio/bg_win", false, 0.8f},
    {TypeAudio::BG_Lose, "Audio/bg_lose", false, 0.8f},
    {TypeAudio::Eff_Slide, "Audio/eff_slide", false, 0.7f},
    {TypeAudio::Eff_Hint, "Audio/eff_hint", false, 0.7f},
    {TypeAudio::Eff_Shuffle, "Audio/eff_shuffle", false, 0.6f},
    {TypeAudio::Eff_Undo, "Audio/eff_undo", false, 0.6f},
    {TypeAudio::Eff_Move, "Audio/eff_move", false, 0.6f},
    {TypeAudio::Eff_Button, "Audio/eff_button", false, 0.8f},
    {TypeAudio::Eff_Tile_Click, "Audio/eff_tile_click", false, 0.6f},
    {TypeAudio::Eff_Refuse, "Audio/eff_refuse", false, 0.5f},
};

// The background music lasts over a minute: it is read from its file as it plays
// instead of being decoded whole into memory (megabytes).
constexpr bool IsStreamed(const AudioRow& row) { return row.type == TypeAudio::BG_Music; }

AudioTableData LoadAudioTable(engine::Engine& engine) {
    AudioTableData table;
    for (const AudioRow& row : kAudioTable) {
        std::shared_ptr<engine::AudioClip> clip;
        // The page ships its long tracks as OGG, the desktop everything as WAV.
        if (auto file = engine.GetResources().FindFile(row.clip, {".ogg", ".wav"})) {
            clip = IsStreamed(row) ? engine.Audio().LoadStreamed(*file) : engine.Audio().LoadClip(*file);
        } else {
            engine.GetLog().Error(std::string("The sound \"") + row.clip + "\" is missing");
        }
        table.listInputAudio.push_back({row.type, clip, row.loop, row.volume});
    }
    return table;
}

std::shared_ptr<const engine::SpriteAtlas> LoadPreviews(engine::Engine& engine) {
    engine::Display* display = engine.GetDisplay();
    auto file = engine.GetResources().FindFile("LevelImages/previews", {".json"});
    if (!display || !file) return nullptr;
    // Kept at the size a level list button shows them.
    auto atlas = engine::SpriteAtlas::Load(display->GetRenderer(), *file, engine.GetLog(),
                                           engine::DrawnPictureScale(display->PixelSize()));
    return atlas ? std::make_shared<const engine::SpriteAtlas>(std::move(*atlas)) : nullptr;
}

// The picture an atlas index names, beside the index.
std::optional<std::filesystem::path> AtlasPicture(engine::Engine& engine, const char* atlas) {
    auto index = engine.GetResources().FindFile(atlas, {".json"});
    if (!index) return std::nullopt;
    std::ifstream stream(*index, std::ios::binary);
    const nlohmann::json document = nlohmann::json::parse(stream, nullptr, false);
    if (!document.is_object() || !document.contains("texture") || !document["texture"].is_string()) return std::nullopt;
    return index->parent_path() / document["texture"].get<std::string>();
}

constexpr const char* kUiAtlas = "UI/ui";
constexpr const char* kPreviewAtlas = "LevelImages/previews";

// A canvas root scaled from the portrait reference resolution.
std::unique_ptr<engine::GameObject> MakeCanvas(const std::string& name, int sortOrder, float match) {
    auto canvas = std::make_unique<engine::GameObject>(name);
    canvas->AddComponent<engine::Canvas>().sortOrder = sortOrder;
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.matchWidthOrHeight = match;
    return canvas;
}

// Each attempt's start board goes to the solver, that of a resumed one too.
void ListenForBestSolution(GameController& controller, UIBestSolution& bestSolution) {
    const engine::Ref<UIBestSolution> best(&bestSolution);
    auto askForTheStart = [best, &controller](const LevelData&) {
        if (best) best->AttemptStarted(controller.attempt.startBoard);
    };
    controller.news.started.Connect(askForTheStart);
    controller.news.resumed.Connect(askForTheStart);
}

// A board of the day put up (from the menu, a practice or the command line) is the day's to the
// screens, and its best solution is looked for while it is played.
void ListenForBoardsOfTheDay(GameController& controller, UIBoardOfTheDay& day) {
    const engine::Ref<UIBoardOfTheDay> days(&day);
    controller.news.freePlayStarted.Connect([days](const FreePlaySetup& setup) {
        if (days && setup.kind == kSolveKindDaily && setup.board) days->Started(*setup.board);
    });
}

// The player's pictures are found where they are kept, and every change to them
// is copied to the page's lasting storage.
void ListenForMyPictures(GameController& controller, UIMyPictures& pictures) {
    controller.findPicture = [&pictures](const std::string& name) -> std::optional<std::filesystem::path> {
        if (!MyPictures::IsMyPictureName(name)) return std::nullopt;
        const MyPicture* picture = pictures.Store().Find(name);
        return picture ? std::optional(picture->file) : std::nullopt;
    };
    pictures.filesChanged = SaveDataFolder;
}

// The chooser of free play, while it shows.
UIPopupFreePlay* OpenChooser(const UIPopupController& popups) {
    auto* chooser = popups.GetPopup<UIPopupFreePlay>(UIPopupController::ShowPopup::FreePlay);
    return chooser && chooser->IsOpen() ? chooser : nullptr;
}

// A new picture is cut to the board free play is set to; a picture picked from
// the list is chosen in the free-play chooser when it shows, else played at once
// on the last free play's size.
void PlayMyPicturesInFreePlay(engine::Engine& engine, UIMyPictures& pictures, UIPopupController& popups,
                              UIGameplayManager& screens) {
    pictures.boardShape = [&engine, &popups] {
        const UIPopupFreePlay* chooser = OpenChooser(popups);
        const FreePlaySetup setup = chooser ? chooser->Choice() : FreePlayChoice::Load(engine.Preferences());
        return Vec2(setup.columns, setup.rows);
    };
    pictures.picked.Connect([&engine, &popups, &screens](const std::string& name) {
        if (UIPopupFreePlay* chooser = OpenChooser(popups)) {
            chooser->SelectPicture(name);
            return;
        }
        FreePlaySetup setup = FreePlayChoice::Load(engine.Preferences());
        setup.picture = name;
        if (setup.look == TileLook::Numbers) setup.look = TileLook::NumbersOnPicture;
        screens.StartFreePlay(setup);
    });
}

// The screen's background: the menu's colour, or the difficulty's in play, in the theme's scheme.
class BackgroundTheme : public Themed {
public:
    UIGameplayManager* screens = nullptr;

    void ApplyScheme(theme::Scheme scheme) override {
        if (!screens) return;
        const engine::Color play = theme::kBackgroundPlay.In(scheme);
        screens->SetBackgroundColors(theme::kBackground.In(scheme), {play, play, theme::kBackgroundDeep.In(scheme)});
    }
};

// A solve picked in the statistics list plays back on its own board; closing the
// replay comes back to the statistics screen as it was.
void WatchReplaysFromStatistics(UIPopupController& popups, UIReplay& replay) {
    auto* statistics = popups.GetPopup<UIPopupStatistics>(UIPopupController::ShowPopup::Statistics);
    if (!statistics) return;
    statistics->replayRequested.Connect([statistics, &replay](const SolveRecord& solve) {
        statistics->HidePopup(false);
        const bool playing = replay.Watch(solve, [statistics] { statistics->ShowPopup(false); });
        if (!playing) statistics->ShowPopup(false);
    });
}

}  // namespace

std::vector<engine::PreloadJob> MainGameFiles(engine::Engine& engine) {
    std::vector<engine::PreloadJob> jobs;
    if (engine.GetDisplay()) {
        for (const char* atlas : {kUiAtlas, kPreviewAtlas}) {
            if (auto picture = AtlasPicture(engine, atlas))
                jobs.push_back({*picture, engine::PreloadJob::Kind::Picture});
        }
    }
    for (const AudioRow& row : kAudioTable) {
        if (IsStreamed(row)) continue;
        if (auto file = engine.GetResources().FindFile(row.clip, {".wav"})) {
            jobs.push_back({*file, engine::PreloadJob::Kind::Bytes});
        }
    }
    return jobs;
}

std::vector<std::unique_ptr<engine::GameObject>> BuildMainGame(engine::Engine& engine) {
    std::vector<std::unique_ptr<engine::GameObject>> roots;

    // Managers without a screen of their own.
    auto managers = std::make_unique<engine::GameObject>("Managers");
    managers->AddComponent<Manager>();
    auto& levels = managers->AddComponent<LevelManager>();
    levels.levelPreviewImgs = LoadPreviews(engine);
    levels.loadPreviews = [&engine] { return LoadPreviews(engine); };
    auto& tutorial = managers->AddComponent<TutorialManager>();
    managers->AddComponent<RemoteServicesController>();
    // The advert manager keeps itself across scene loads; its network manager sits beside it.
    auto adverts = std::make_unique<engine::GameObject>("AdManager");
    adverts->AddComponent<Tavo_AdManager>().adNetworkManager = &adverts->AddComponent<AdNetworkManager>();
    auto sound = std::make_unique<engine::GameObject>("SoundManager");
    sound->AddComponent<SoundManager>().audioData = LoadAudioTable(engine);

    const UiArt art = UiArt::Load(engine);
    auto& popups = managers->AddComponent<UIPopupController>();
    auto& screens = managers->AddComponent<UIGameplayManager>();
    auto& bestSolution = managers->AddComponent<UIBestSolution>();
    auto& keyboard = managers->AddComponent<UIKeyboard>();
    auto& boardOfTheDay = managers->AddComponent<UIBoardOfTheDay>();
    boardOfTheDay.bestSolution = &bestSolution;
    auto& replay = managers->AddComponent<UIReplay>();

    // The game canvas: background, the menu, then the board under the HUD.
    auto game = MakeCanvas("GameCanvas", 0, 0.25f);
    engine::GameObject& background = kit::Fill(*game, "Background");
    // Its colour follows the screen shown, so the screens set it rather than a plain tint.
    screens.background = &background.AddComponent<engine::Image>();
    screens.background->raycastTarget = false;
    auto& backgroundTheme = background.AddComponent<BackgroundTheme>();
    backgroundTheme.screens = &screens;
    backgroundTheme.ApplyScheme(CurrentScheme());
    BuildMainMenu(*game, screens, art);
    if (screens.mainmenuPanel) BuildBoardOfTheDayButton(*screens.mainmenuPanel, boardOfTheDay, art);
    engine::GameObject& gameRoot = kit::Fill(*game, "GameRoot");
    screens.gameRoot = &gameRoot;
    auto board = std::make_unique<engine::GameObject>("GameController");
    auto& controller = board->AddComponent<GameController>();
    auto& saver = board->AddComponent<AttemptSaver>();
    saver.Watch(controller);
    screens.attemptSaver = &saver;
    screens.gameController = &controller;
    keyboard.gameController = &controller;
    // The attempt's news goes up to the screens, the sound and the analytics.
    screens.ListenTo(controller.news);
    ListenForBestSolution(controller, bestSolution);
    boardOfTheDay.gameController = &controller;
    ListenForBoardsOfTheDay(controller, boardOfTheDay);
    PlayAttemptSounds(controller.news);
    ReportAttempt(controller.news);
    tutorial.cellPositions = &controller.tilePosition;
    BuildBoardView(gameRoot, controller);
    BuildTutorialHand(gameRoot, tutorial, art);
    BuildHud(*game, screens, art);
    BuildGameOverPanel(*game, screens, art);
    BuildReplayPanel(*game, replay, art);
    replay.gameController = &controller;
    replay.screens = &screens;

    // Popups over everything.
    auto popupCanvas = MakeCanvas("PopupCanvas", 10, 1.0f);
    BuildPopups(*popupCanvas, popups, art, bestSolution);
    if (auto* lose = popups.GetPopup<UIPopupLose>(UIPopupController::ShowPopup::Lose))
        lose->gameController = &controller;
    if (auto* win = popups.GetPopup<UIPopupWin>(UIPopupController::ShowPopup::Win)) win->replay = &replay;
    BuildSettingsPopups(*popupCanvas, popups, art);
    BuildFreePlayPopups(*popupCanvas, popups, art);
    if (auto* result = popups.GetPopup<UIPopupFreeResult>(UIPopupController::ShowPopup::FreePlayResult))
        result->replay = &replay;
    BuildBoardOfTheDayPopup(*popupCanvas, popups, art);
    BuildTutorialPopup(*popupCanvas, popups, art);
    BuildLevelSelectPopup(*popupCanvas, popups, art);
    BuildStatisticsPopup(*popupCanvas, popups, art);
    WatchReplaysFromStatistics(popups, replay);
    BuildConfetti(*popupCanvas, controller);
    UIMyPictures& pictures = BuildMyPictures(*popupCanvas, art);
    ListenForMyPictures(controller, pictures);
    PlayMyPicturesInFreePlay(engine, pictures, popups, screens);
    controller.clockHeld = [&pictures] {
        const UIPopupController* open = UIPopupController::Instance();
        return (open && open->CoversPlay()) || pictures.IsShowing();
    };
    // The keyboard's focus ring over everything, and its question before quitting.
    auto focusCanvas = MakeCanvas("FocusCanvas", 20, 1.0f);
    BuildKeyboard(*focusCanvas, *popupCanvas, keyboard, art);

    auto& scaling = managers->AddComponent<SetCanvasScaler>();
    scaling.canvasScaler = game->GetComponent<engine::CanvasScaler>();
    scaling.canvasScalerPopup = popupCanvas->GetComponent<engine::CanvasScaler>();
    // After the scaling, so it lays out the canvas the scaling has just sized.
    auto& layout = managers->AddComponent<ScreenLayout>();
    layout.gameScaler = scaling.canvasScaler;
    if (screens.gamePanel) layout.hud = &screens.gamePanel->Rect();
    if (replay.replayPanel) layout.hudLike.push_back(&replay.replayPanel->Rect());
    if (engine::GameObject* area = gameRoot.Find("BoardArea")) layout.boardArea = &area->Rect();
    layout.board = controller.gameBoard;
    if (controller.maskBlock) layout.boardMask = &controller.maskBlock->Rect();
    layout.popupScaler = scaling.canvasScalerPopup;
    for (const char* sheet : {"UIPopupLevels", "UIPopupStatistics"}) {
        if (engine::GameObject* popup = popupCanvas->Find(sheet)) layout.fullScreenPopups.push_back(&popup->Rect());
    }
    for (const auto& popup : popupCanvas->Children()) {
        if (engine::GameObject* card = popup->Find("Content")) layout.popupCards.push_back(&card->Rect());
    }
    if (screens.mainmenuPanel) {
        layout.menu = &screens.mainmenuPanel->Rect();
        ArrangeMenuForLandscape(*screens.mainmenuPanel, layout);
    }
    if (screens.gamePanel) {
        auto& entrance = screens.gamePanel->AddComponent<PanelEntrance>();
        AnimationHelper* shown = &entrance.Helper();
        controller.gamePanelVisible = [shown] { return shown->isVisible; };
    }

    roots.push_back(std::move(managers));
    roots.push_back(std::move(adverts));
    roots.push_back(std::move(sound));
    roots.push_back(std::move(board));
    roots.push_back(std::move(game));
    roots.push_back(std::move(popupCanvas));
    roots.push_back(std::move(focusCanvas));
    return roots;
}

}  // namespace tessaly
