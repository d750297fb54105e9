/*
 * Turns the state of the running game into JSON fields for automation dumps. Each provider
 * function reads the live managers, the preference store or the services at the moment a dump asks
 * for it and keeps nothing between calls. A missing manager is an expected case: depending on the
 * field it gives null, an empty list or a plain default. AddGameDumpFields at the end registers
 * the providers, each behind a check that the game scene is up, so the providers need not check
 * that themselves.
 */
#include "app/GameDump.h"

#include <ctime>
#include <functional>
#include <string>
#include <variant>

#include "app/LevelSelectView.h"
#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/GameState.h"
#include "core/SavedAttempt.h"
#include "core/SolveHistory.h"
#include "core/SolveStatistics.h"
#include "core/TileController.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "levels/PlayerData.h"
#include "levels/TutorialManager.h"
#include "services/AdNetworkManager.h"
#include "services/EventLog.h"
#include "services/RemoteServicesController.h"
#include "services/ServicePlatforms.h"
#include "services/Tavo_AdManager.h"
#include "ui/ThemeChoice.h"
#include "ui/UIBoardOfTheDay.h"
#include "ui/UIGameplayManager.h"
#include "ui/UIMyPictures.h"
#include "ui/UIPictureCrop.h"
#include "ui/UIPopupController.h"
#include "ui/UIPopupSettings.h"
#include "ui/UIPopupStatistics.h"
#include "ui/UIReplay.h"

namespace tessaly {

namespace {

using Json = nlohmann::ordered_json;

// The switch has no default, so compilers that check enum switches can point out a State added
// without a name. The return after it serves values outside the enum.
const char* StateName(State state) {
    switch (state) {
        case State::Menu: return "Menu";
        case State::Play: return "Play";
        case State::Shuffle: return "Shuffle";
        case State::Solved: return "Solved";
        case State::Pause: return "Pause";
    }
    return "Menu";
}

// Names are spelled like their enumerators, so a popup added to ShowPopup needs its case here;
// until then it would be dumped as "None", the same as no popup at all.
const char* PopupName(UIPopupController::ShowPopup popup) {
    switch (popup) {
        case UIPopupController::ShowPopup::None: return "None";
        case UIPopupController::ShowPopup::Levels: return "Levels";
        case UIPopupController::ShowPopup::Win: return "Win";
        case UIPopupController::ShowPopup::Lose: return "Lose";
        case UIPopupController::ShowPopup::Settings: return "Settings";
        case UIPopupController::ShowPopup::Policy: return "Policy";
        case UIPopupController::ShowPopup::Rating: return "Rating";
        case UIPopupController::ShowPopup::Tutorial: return "Tutorial";
        case UIPopupController::ShowPopup::FreePlay: return "FreePlay";
        case UIPopupController::ShowPopup::FreePlayResult: return "FreePlayResult";
        case UIPopupController::ShowPopup::DailyResult: return "DailyResult";
        case UIPopupController::ShowPopup::Statistics: return "Statistics";
    }
    return "None";
}

// Looks the name up by the enum's number, so the list must keep the order of TypeAudio: value 3
// gives "Eff_Slide". A new sound needs its name at the matching position, since the value has to
// lie within the eleven entries.
const char* SoundName(TypeAudio type) {
    static constexpr const char* kNames[] = {"BG_Music",   "BG_Win",         "BG_Lose",   "Eff_Slide",
                                             "Eff_Hint",   "Eff_Shuffle",    "Eff_Undo",  "Eff_Move",
                                             "Eff_Button", "Eff_Tile_Click", "Eff_Refuse"};
    return kNames[static_cast<int>(type)];
}

// Null covers two cases: no controller yet, and a controller with no current level. The braces
// below become a JSON object because each inner pair starts with a string; a list without such
// pairs becomes an array.
Json Level() {
    const GameController* controller = GameController::Instance();
    const LevelData* level = controller ? controller->GetCurrentLevelData() : nullptr;
    if (!level) return nullptr;
    return {{"id", level->id},   {"mode", level->mode}, {"row", level->row},
            {"col", level->col}, {"time", level->time}, {"image", level->image}};
}

// The numbers a player sees, row by row: 0 for the gap, unless the tile kept
// for it shows (on a solved picture).
std::vector<std::vector<int>> VisibleNumbers(const GameController& controller) {
    // A copy of the board's numbers, so writing the gap's tile into it leaves the real board
    // alone.
    std::vector<std::vector<int>> numbers = controller.board.Numbers();
    // The tile kept for the gap is the last controller in the list; whether its object is active
    // decides if the player sees it.
    const TileController* gapTile = controller.tileCtrs.empty() ? nullptr : controller.tileCtrs.back();
    if (!numbers.empty() && gapTile && gapTile->gameObject().ActiveSelf()) {
        // The grid position is x for the column and y for the row, while the numbers are stored
        // row first, hence [y][x]. With the gap at x = 2, y = 1 and a gap tile numbered 6, the
        // third cell of the second row changes from 0 to 6.
        const Vec2 gap = controller.EmptyGrid();
        numbers[gap.y][gap.x] = gapTile->number;
    }
    return numbers;
}

// The cells are what the player sees, so on a solved picture they may hold no 0; emptyGrid still
// tells where the gap is. It is dumped as an array of x, then y.
Json BoardState() {
    const GameController* controller = GameController::Instance();
    if (!controller) return nullptr;
    return {{"cols", controller->board.Columns()},
            {"rows", controller->board.Rows()},
            {"cells", VisibleNumbers(*controller)},
            {"moves", controller->attempt.currentMoves},
            {"currentTime", controller->CurrentTime()},
            {"timeCounter", controller->TimeCounter()},
            {"limit", controller->GetLevelTime()},
            {"emptyGrid", {controller->EmptyGrid().x, controller->EmptyGrid().y}},
            {"sliding", controller->TilesMoving()}};
}

// The level in progress as saved for the next launch, or null when there is none (or it does not read back).
Json Resume() {
    // The controller serves only as the way to the preference store. The figures come from the
    // saved text, not from the attempt in play, so they can differ from those of the "board"
    // field.
    const GameController* controller = GameController::Instance();
    if (!controller) return nullptr;
    const engine::PreferenceStore& store = controller->engine().Preferences();
    if (!store.HasKey(SavedAttempt::kKey)) return nullptr;
    const std::optional<SavedAttempt> saved = SavedAttempt::FromText(store.GetString(SavedAttempt::kKey));
    if (!saved) return nullptr;
    return {{"level", {{"mode", saved->mode}, {"id", saved->id}}},
            {"board", saved->board.ToText()},
            {"moves", saved->moves},
            {"currentTime", saved->currentTime},
            {"timeCounter", saved->timeCounter},
            {"limit", saved->timeLimit}};
}

// A moment of the history as UTC text, to the millisecond: "2027-01-03T00:12:34.567Z".
std::string UtcText(std::int64_t millisecondsSince1970) {
    // Splits the moment into whole seconds for the calendar and the rest for the fraction. 1234567
    // gives 1234 seconds and 567 milliseconds, which reads "1970-01-01T00:20:34.567Z".
    const std::time_t seconds = static_cast<std::time_t>(millisecondsSince1970 / 1000);
    std::tm utc{};
    // Converts to UTC, not local time, so a dump does not depend on the machine's time zone; the
    // result goes into the caller's own struct.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    const auto milliseconds = static_cast<int>(millisecondsSince1970 % 1000);
    char fraction[8];
    // strftime goes no finer than seconds, so the fraction is added by hand. The padding to three
    // digits matters: 7 milliseconds must read ".007", not ".7".
    std::snprintf(fraction, sizeof fraction, ".%03dZ", milliseconds);
    return std::string(text) + fraction;
}

// Only 1 and 2 have names of their own; 0 and any other value count as plain numbers.
const char* TileModeName(int tileMode) {
    switch (tileMode) {
        case 1: return "numbers on a picture";
        case 2: return "picture";
        default: return "numbers";
    }
}

// The history of solves as the game reads it back: how many, how many stored rows it
// could not read, and the last ten, oldest first.
Json Solves() {
    const GameController* controller = GameController::Instance();
    if (!controller) return nullptr;
    engine::PreferenceStore& store = controller->engine().Preferences();
    const std::vector<SolveRecord> all = SolveHistory(store).All();
    Json last = Json::array();
    // The size is compared before subtracting because it is unsigned: 3 - 10 would wrap round to a
    // huge index. With 23 solves the loop runs from index 13 to 22, with 3 from 0 to 2.
    for (std::size_t index = all.size() > 10 ? all.size() - 10 : 0; index < all.size(); ++index) {
        const SolveRecord& solve = all[index];
        last.push_back({{"when", UtcText(solve.finishedAtMs)},
                        {"kind", solve.kind},
                        {"size", std::to_string(solve.columns) + "x" + std::to_string(solve.rows)},
                        {"mode", TileModeName(solve.tileMode)},
                        {"level", solve.level},
                        {"timeMs", solve.timeMs},
                        {"tileSlides", solve.tileSlides},
                        {"lineMoves", solve.lineMoves},
                        {"startBoard", solve.startBoard},
                        {"moves", solve.moves.size()}});
    }
    // Counts stored rows whether or not they could be read, so the difference is the unreadable
    // ones: 5 rows and 3 records give 2. Both counts must come from the same store with no solve
    // added in between.
    const std::size_t stored = store.Rows(SolveHistory::kTable).size();
    return {{"count", all.size()}, {"unreadable", stored - all.size()}, {"last", last}};
}

// The free play on the board: its size, whether its clock runs, and the figures of its solve
// so far; null while a level (or nothing) is played.
Json FreePlay() {
    // The IsFreePlay check also guards the setup, which is dereferenced below without a further
    // test.
    const GameController* controller = GameController::Instance();
    if (!controller || !controller->IsFreePlay()) return nullptr;
    const Attempt& attempt = controller->attempt;
    const FreePlaySetup& setup = *controller->FreePlay();
    // The clock is asked for its reading at the engine's present time, and that one reading serves
    // both clockMs and the speed, so the two agree.
    const std::int64_t clockMs = attempt.speedClock.Milliseconds(controller->engine().Time().time);
    // A throwaway record, never stored: it is filled with just the time and the slides so that the
    // speed comes from the same MovesPerSecond a finished solve uses.
    SolveRecord figures;
    figures.timeMs = clockMs;
    figures.tileSlides = attempt.tileSlides;
    // The picture is empty when the board shows no image, even if the setup still names one.
    return {{"size", std::to_string(setup.columns) + "x" + std::to_string(setup.rows)},
            {"kind", setup.kind},
            {"picture", controller->useImage ? setup.picture : std::string()},
            {"started", attempt.speedClock.Started()},
            {"stopped", attempt.speedClock.Stopped()},
            {"clockMs", clockMs},
            {"tileSlides", attempt.tileSlides},
            {"lineMoves", attempt.currentMoves},
            {"movesPerSecond", figures.MovesPerSecond()},
            {"startBoard", attempt.startBoard.ToText()}};
}

// The hinted tile and whether the hint shows are reported separately, so a dump can tell a hint
// held but not showing from no hint. Without a tile its number is null.
Json Hint() {
    const GameController* controller = GameController::Instance();
    if (!controller) return nullptr;
    Json tile = nullptr;
    if (controller->currentHintTile) tile = controller->currentHintTile->number;
    return {{"tile", tile}, {"showing", controller->onHintShow}};
}

Json Events() {
    Json events = Json::array();
    for (const SentEvent& event : EventLog::All()) {
        Json params = Json::object();
        for (const EventParameter& param : event.params) {
            // Visiting the variant stores each value in its own type, so numbers stay numbers and
            // text stays text. If an event has two parameters of one name, the later one wins.
            std::visit([&](const auto& value) { params[param.name] = value; }, param.value);
        }
        events.push_back({{"sink", event.sink}, {"name", event.name}, {"params", params}});
    }
    return events;
}

Json Remote() {
    Json values = Json::object();
    for (const auto& entry : RemoteServicesController::Values()) {
        // The entry, not its parts: lambdas cannot capture structured bindings on every compiler we build with.
        std::visit([&](const auto& held) { values[entry.first] = held; }, entry.second);
    }
    // Stays null when the platform has no remote config service, which sets that apart from a
    // service whose last fetch failed.
    Json fetch = nullptr;
    if (const RemoteConfigService* service = ServicePlatforms::Current().remoteConfig) {
        const FetchInfo info = service->Info();
        fetch = {{"status", LastFetchStatusName(info.lastFetchStatus)},
                 {"reason", FetchFailureReasonName(info.lastFetchFailureReason)}};
    }
    return {{"values", values},
            {"finishInitService", RemoteServicesController::finishInitService()},
            {"serviceRemoteReady", RemoteServicesController::serviceRemoteReady()},
            {"isStarted", RemoteServicesController::isStarted()},
            {"lastFetch", fetch}};
}

// Each pointer is followed only if the one before it exists, so a gap anywhere in the chain ends
// as "no client". justShowInters is static and is read even without a manager.
Json Ads() {
    const Tavo_AdManager* ads = Tavo_AdManager::ads();
    const AdNetworkManager* network = ads ? ads->adNetworkManager : nullptr;
    const AdNetworkClient* client = network ? network->adNetworkClient.get() : nullptr;
    return {{"client", client ? client->StateName() : "no client"},
            {"justShowInters", Tavo_AdManager::justShowInters()},
            {"rewardEarned", ads && ads->isRewardedAdsFinished}};
}

// No outbox and an empty outbox both give 0.
Json Outbox() {
    const EventOutbox* outbox = ServicePlatforms::Current().outbox;
    return {{"waiting", outbox ? outbox->Waiting() : 0}};
}

// The player's own pictures: those kept, the screen of theirs shown, the crop
// chosen, the message of a refusal.
Json MyPicturesState() {
    UIMyPictures* pictures = UIMyPictures::Instance();
    if (!pictures) return nullptr;
    Json kept = Json::array();
    for (const MyPicture& picture : pictures->Store().All()) {
        kept.push_back({{"name", picture.name}, {"width", picture.width}, {"height", picture.height}});
    }
    Json crop = nullptr;
    // Both the chooser and a chosen crop are needed; otherwise crop stays null. The photo is read
    // without a check of its own, so a crop may only exist while its picture does.
    if (pictures->cropChooser && pictures->cropChooser->Crop()) {
        const engine::PixelRect rect = pictures->cropChooser->Crop()->Rect();
        const engine::Pixels* photo = pictures->cropChooser->Picture();
        crop = {{"photo", {photo->width, photo->height}}, {"rect", {rect.x, rect.y, rect.width, rect.height}}};
    }
    return {
        {"pictures", kept}, {"shown", pictures->Shown()},    {"page", pictures->Page()}, {"asking", pictures->Asking()},
        {"crop", crop},     {"message", pictures->Message()}};
}

Json Screens() {
    const UIGameplayManager* screens = UIGameplayManager::Instance();
    // A panel that was never set counts as not active. The whole parent chain is considered, so a
    // panel switched on under a hidden parent is reported as false.
    auto active = [](const engine::GameObject* panel) { return panel && panel->ActiveInHierarchy(); };
    if (!screens) return nullptr;
    return {{"mainmenuPanel", active(screens->mainmenuPanel)},
            {"gamePanel", active(screens->gamePanel)},
            {"gameRoot", active(screens->gameRoot)},
            {"gameoverPanel", active(screens->gameoverPanel)},
            {"savingNotice", active(engine::Engine::Current()->Find("GameCanvas/SavingNotice"))}};
}

// Without a sound manager this is an empty list, not null, the same as when nothing has been
// played.
Json Sounds() {
    Json sounds = Json::array();
    if (const SoundManager* manager = SoundManager::Instance()) {
        for (const PlayedSound& sound : manager->PlayedSounds()) {
            sounds.push_back({{"type", SoundName(sound.type)}, {"frame", sound.frame}, {"volume", sound.volume}});
        }
    }
    return sounds;
}

const char* CopyStateName(engine::Clipboard::State state) {
    switch (state) {
        case engine::Clipboard::State::Idle: return "idle";
        case engine::Clipboard::State::Copying: return "copying";
        case engine::Clipboard::State::Copied: return "copied";
        case engine::Clipboard::State::Refused: return "refused";
    }
    return "idle";
}

// The board of the day of today (UTC): its date and board, whether it is solved, its
// result and the line "Copy result" gives; and what the clipboard was last given.
Json Daily() {
    UIBoardOfTheDay* days = UIBoardOfTheDay::Instance();
    if (!days) return nullptr;
    // Today is read once and passed to each query below, so the date, board, result and line
    // belong to one day even if midnight passes meanwhile.
    const BoardOfTheDay today = days->Today();
    const std::optional<SolveRecord> result = days->ResultOf(today);
    Json best = nullptr;
    // Null when no best solution is available; "optimal" is carried along so that a reader need
    // not take the move count for the shortest possible.
    if (const auto solution = days->BestOf(today)) best = {{"moves", solution->moves}, {"optimal", solution->optimal}};
    Json dumped = {{"date", today.DateText()},
                   {"board", today.Start().ToText()},
                   {"solvedToday", result.has_value()},
                   {"result", nullptr},
                   {"practiceSolves", days->PracticeCountOf(today)},
                   {"best", best},
                   {"line", days->LineOf(today).value_or("")}};
    // "result" was already inserted as null above, so filling it now keeps its place: this JSON
    // type preserves the order in which keys were first added.
    if (result) {
        dumped["result"] = {
            {"timeMs", result->timeMs}, {"tileSlides", result->tileSlides}, {"lineMoves", result->lineMoves}};
    }
    engine::Clipboard& clipboard = engine::Engine::Current()->GetClipboard();
    dumped["clipboard"] = {{"text", clipboard.LastText()}, {"state", CopyStateName(clipboard.LastCopy())}};
    return dumped;
}

// The slide animation that applies to the player's next slide.
SlideAnimation SlideAnimationNow() {
    // Smooth is the answer when there is no player data to ask.
    const PlayerData* playerData = PlayerData::Instance();
    return playerData ? playerData->GetSlideAnimation() : SlideAnimation::Smooth;
}

// The settings popup's switches as the player sees them (null before the scene has them),
// the slide animation that applies and the theme the screens are drawn in.
Json Settings() {
    const UIPopupController* popups = UIPopupController::Instance();
    const auto* settings = popups ? popups->GetPopup<UIPopupSettings>(UIPopupController::ShowPopup::Settings) : nullptr;
    if (!settings) return nullptr;
    // Three outcomes: true, false, and null for a switch that does not exist, so a missing switch
    // is not mistaken for one turned off. Both branches are wrapped in Json because the
    // conditional needs a single type.
    auto state = [](const engine::Toggle* toggle) { return toggle ? Json(toggle->IsOn()) : Json(nullptr); };
    // The first five fields come from the popup's switches, the last two from the player data and
    // ThemeChoice. A dump can therefore show whether a switch and the setting in force agree.
    return {{"sound", state(settings->soundToggle)},
            {"music", state(settings->musicToggle)},
            {"usageStatistics", state(settings->usageStatisticsToggle)},
            {"darkTheme", state(settings->darkThemeToggle)},
            {"hoverToSlide", state(settings->hoverToSlideToggle)},
            {"slideAnimation", std::string(SlideAnimationName(SlideAnimationNow()))},
            {"theme", ThemeChoice::Dark() ? "dark" : "light"}};
}

// Keeps an average that does not exist yet (null) distinct from a time of 0.
Json Milliseconds(const std::optional<std::int64_t>& ms) { return ms ? Json(*ms) : Json(nullptr); }

// Every group of solves with its figures, and what the statistics screen shows (null while closed).
Json Statistics() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    // Worked out anew from the stored history on each dump, not taken from the popup, so the
    // groups are there while the screen is closed.
    const SolveStatistics statistics(SolveHistory(engine->Preferences()).All());
    Json groups = Json::array();
    for (const SolveGroup& group : statistics.Groups()) {
        const GroupFigures figures = statistics.FiguresOf(group);
        groups.push_back({{"kind", group.kind},
                          {"levelMode", group.levelMode},
                          {"size", std::to_string(group.columns) + "x" + std::to_string(group.rows)},
                          {"count", figures.solves},
                          {"best", Milliseconds(figures.averages.best)},
                          {"ao5", Milliseconds(figures.averages.averageOf5)},
                          {"ao12", Milliseconds(figures.averages.averageOf12)},
                          {"ao100", Milliseconds(figures.averages.averageOf100)},
                          {"totalMs", figures.totalTimeMs},
                          {"personalBests", static_cast<int>(figures.personalBests.size())}});
    }
    const UIPopupController* popups = UIPopupController::Instance();
    const auto* popup =
        popups ? popups->GetPopup<UIPopupStatistics>(UIPopupController::ShowPopup::Statistics) : nullptr;
    Json screen = nullptr;
    // The popup object can exist while closed, so its presence is not enough; it must also be
    // active.
    if (popup && popup->gameObject().ActiveInHierarchy()) {
        // The open screen may have no group to show. Then mode and size are null, but the screen
        // object itself is still dumped with its page and list state.
        const std::optional<SolveGroup> shown = popup->ShownGroup();
        screen = {{"mode", shown ? Json(UIPopupStatistics::ModeName(*shown)) : Json(nullptr)},
                  {"size", shown ? Json(SizeText(shown->columns, shown->rows)) : Json(nullptr)},
                  {"list", popup->ListShown()},
                  {"page", popup->Page()},
                  {"exported", popup->ExportedFile().empty() ? Json(nullptr) : Json(popup->ExportedFile())}};
    }
    return {{"groups", groups}, {"screen", screen}};
}

// The replay on screen: what plays, whether it runs, the moves shown of how many, and the speed.
Json Replay() {
    const UIReplay* replay = UIReplay::Instance();
    // With no replay on screen, "shown" is the only key, so a reader must test it before asking
    // for the rest.
    if (!replay || !replay->IsShown()) return Json{{"shown", false}};
    const ReplayTimeline& timeline = replay->Timeline();
    // "playing" needs the timeline to be neither paused nor finished: one that has run to its end
    // is not playing even though nobody paused it.
    return {{"shown", true},
            {"kind", replay->GetKind() == UIReplay::Kind::Solve ? "solve" : "bestPossible"},
            {"playing", !timeline.Paused() && !timeline.Finished()},
            {"moveIndex", replay->MovesShown()},
            {"moveCount", timeline.MoveCount()},
            {"speed", timeline.Speed()},
            {"finished", timeline.Finished()}};
}

}  // namespace

// Only registers; no provider runs here. The providers are called when a dump is taken, and
// sceneIsUp is asked again each time, so the fields change from null to real values without being
// registered twice.
void AddGameDumpFields(engine::Automation& automation, std::function<bool()> sceneIsUp) {
    // Until the game scene is up its fields are null: asking its managers
    // earlier would make empty ones that the scene's own would then replace.
    auto add = [&automation, sceneIsUp](std::string name, std::function<Json()> provider) {
        // Both functions are copied into the stored handler because they must outlive this call. A
        // default Json is null.
        automation.AddDumpField(std::move(name), [sceneIsUp, provider] { return sceneIsUp() ? provider() : Json(); });
    };
    add("state", [] { return Json(StateName(GameState::Get())); });
    add("level", Level);
    add("board", BoardState);
    add("resume", Resume);
    add("solves", Solves);
    add("freePlay", FreePlay);
    add("daily", Daily);
    add("hint", Hint);
    // Counts the entries of the attempt's history; without a controller it is 0, not null.
    add("undo", [] {
        const GameController* controller = GameController::Instance();
        return Json{{"steps", controller ? static_cast<int>(controller->attempt.history.size()) : 0}};
    });
    add("events", Events);
    add("remote", Remote);
    add("ads", Ads);
    add("outbox", Outbox);
    // No popup controller is reported as "None", the same as a controller with nothing open.
    add("popup", [] {
        const UIPopupController* popups = UIPopupController::Instance();
        return Json(PopupName(popups ? popups->showPopup : UIPopupController::ShowPopup::None));
    });
    add("screens", Screens);
    add("myPictures", MyPicturesState);
    add("sounds", Sounds);
    add("settings", Settings);
    add("levelSelect", DumpLevelSelect);
    add("statistics", Statistics);
    add("replay", Replay);
    // Without a tutorial manager the grid is -1, -1, which lies outside a board, and the step is
    // 0. Whether the tutorial is on comes from a static call, so it is read either way.
    add("tutorial", [] {
        const TutorialManager* tutorial = TutorialManager::Instance();
        const Vec2 grid = tutorial ? tutorial->GetGridTut() : Vec2{-1, -1};
        return Json{{"on", TutorialManager::IsOnTutorial()},
                    {"step", tutorial ? tutorial->CurrentStep() : 0},
                    {"grid", {grid.x, grid.y}}};
    });
}

}  // namespace tessaly
