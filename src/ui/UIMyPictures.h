#pragma once
// The player's own pictures on screen: a photo dropped on the window (or
// chosen on the page) is checked, cut in the crop chooser and kept; "My
// pictures" lists the kept ones, plays one when tapped, and deletes one after
// asking. A photo that cannot be used is refused with a message, nothing kept.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "levels/MyPictures.h"
#include "levels/Vec2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace tessaly {

class UIPictureCrop;

class UIMyPictures : public engine::Singleton<UIMyPictures, engine::InstanceKind::OfTheScene> {
public:
    // One place in the list: the preview (a button that plays it) and its delete button.
    struct Slot {
        engine::GameObject* object = nullptr;
        engine::Image* preview = nullptr;
    };

    // Set by the scene.
    UIPictureCrop* cropChooser = nullptr;
    engine::GameObject* listRoot = nullptr;
    std::vector<Slot> slots;
    engine::GameObject* emptyNote = nullptr;
    engine::Label* pageText = nullptr;
    engine::GameObject* previousPage = nullptr;
    engine::GameObject* nextPage = nullptr;
    engine::GameObject* askRoot = nullptr;
    engine::Image* askPreview = nullptr;
    engine::GameObject* messageRoot = nullptr;
    engine::Label* messageText = nullptr;
    // The board a new picture is cut for (columns, rows): free play's chosen size; square without one.
    std::function<Vec2()> boardShape;
    // Called after a picture is kept or deleted (the page copies its files to lasting storage).
    std::function<void()> filesChanged;

    // The kept pictures (made on first use, in the engine's data folder).
    MyPictures& Store();

    // A photo from outside (dropped, chosen, or named on the command line): refused with a
    // message, or shown in the crop chooser.
    void Import(const std::filesystem::path& file);

    // The list.
    void OpenList();
    void CloseList();
    void ShowPage(int page);
    void Pick(int slot);
    void AskDelete(int slot);
    void ConfirmDelete();
    void KeepPicture();

    // The message of a refusal, and its OK button.
    void ShowMessage(const std::string& text);
    void DismissMessage();
    const std::string& Message() const { return message_; }

    // Whether a screen of these covers the game.
    bool IsShowing() const;
    // The topmost of these screens shown: "message", "ask", "crop", "list", or "" for none.
    std::string Shown() const;
    // Escape or Back: closes the topmost of these screens; false when none is open.
    bool Back();

    // A kept picture the player chose to play (by its name).
    engine::Signal<std::string> picked;
    // A picture newly kept from the crop chooser (by its name).
    engine::Signal<std::string> kept;

    // The preview of a kept picture, by name; null when there is none.
    std::shared_ptr<engine::Sprite> Preview(const std::string& name);

    // The pictures a page of the list shows.
    static constexpr int kPerPage = 9;
    int Page() const { return page_; }
    // The name the delete question is about ("" when none is asked).
    const std::string& Asking() const { return asking_; }

    void Awake() override;

private:
    void OnSingletonDestroy() override;
    void Keep(const engine::Pixels& picture, engine::PixelRect crop);
    std::shared_ptr<engine::Sprite> PreviewOf(const MyPicture& picture);
    // The picture in a slot of the page shown, or null.
    const MyPicture* InSlot(int slot);

    std::optional<MyPictures> store_;
    std::map<std::string, std::shared_ptr<engine::Sprite>> previews_;
    std::string message_;
    std::string asking_;
    int page_ = 0;
    engine::Signal<std::filesystem::path>::Connection dropConnection_ = 0;
};

}  // namespace tessaly
