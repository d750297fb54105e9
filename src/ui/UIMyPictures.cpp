/*
 * Takes a photo file from the drop signal or a direct call, has it cropped and stored, and runs
 * the paged list of stored pictures. Import checks the file and opens the crop chooser, whose
 * signal brings the photo and the chosen rectangle back to Keep. The list works by slot number:
 * page and slot together give an index into the store, looked up afresh for each action. Which
 * screen is up is read from the scene objects themselves, so Shown and Back need no state of their
 * own.
 */
#include "ui/UIMyPictures.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PictureImport.h"
#include "engine/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/UIPictureCrop.h"

namespace tessaly {

void UIMyPictures::Awake() {
    ClaimInstance();
    // The callback holds this object, so the connection is remembered and OnSingletonDestroy cuts
    // it before the object goes.
    dropConnection_ = engine().fileDropped.Connect([this](const std::filesystem::path& file) { Import(file); });
    if (cropChooser) {
        cropChooser->used.Connect(
            [this](const engine::Pixels& picture, engine::PixelRect crop) { Keep(picture, crop); });
    }
}

void UIMyPictures::OnSingletonDestroy() { engine().fileDropped.Disconnect(dropConnection_); }

MyPictures& UIMyPictures::Store() {
    if (!store_) {
        // An empty data folder is passed on as an empty path; joining it would give the relative
        // path "pictures", which depends on the working directory.
        const std::filesystem::path& data = engine().DataFolder();
        store_.emplace(data.empty() ? std::filesystem::path{} : data / "pictures", engine().GetLog());
    }
    return *store_;
}

void UIMyPictures::Import(const std::filesystem::path& file) {
    engine::ImportedPicture imported = engine::ImportPictureFile(file);
    if (!imported.Ok()) {
        engine().GetLog().Info("My pictures: " + file.filename().string() + " refused: " + imported.refusal);
        ShowMessage(imported.refusal);
        return;
    }
    const Vec2 shape = boardShape ? boardShape() : Vec2(1, 1);
    // Columns over rows: a board of 4 by 6 gives 0.67. A side of zero or less falls back to a
    // square, which also avoids a division by zero.
    const float aspect = shape.x > 0 && shape.y > 0 ? static_cast<float>(shape.x) / static_cast<float>(shape.y) : 1.0f;
    DismissMessage();
    if (cropChooser) cropChooser->Open(std::move(*imported.pixels), aspect);
}

void UIMyPictures::Keep(const engine::Pixels& picture, engine::PixelRect crop) {
    const MyPictures::Added added = Store().Add(picture, crop);
    // A refused picture ends here, before the list, filesChanged or the kept signal hear of it.
    if (!added.Ok()) {
        ShowMessage(added.refusal);
        return;
    }
    engine().GetLog().Info("My pictures: kept " + added.name);
    if (filesChanged) filesChanged();
    // This first redraws the page last shown, then the call below moves to the new picture's page:
    // with 10 pictures 9 / 9 is page 1, with 9 pictures 8 / 9 is page 0.
    OpenList();
    // The new picture is the last: its page is shown.
    ShowPage(static_cast<int>(Store().All().size() - 1) / kPerPage);
    kept.Emit(added.name);
}

// Previews are built on first need and cached by name. A null result is cached too when neither
// file can be read, so redraws don't read them again; without a display nothing is cached, and a
// later call tries afresh.
std::shared_ptr<engine::Sprite> UIMyPictures::PreviewOf(const MyPicture& picture) {
    if (auto found = previews_.find(picture.name); found != previews_.end()) return found->second;
    engine::Display* display = engine().GetDisplay();
    if (!display) return nullptr;
    engine::Renderer& renderer = display->GetRenderer();
    std::shared_ptr<engine::Texture> texture;
    // Read through the picture checks: a damaged preview is drawn from the picture itself.
    if (engine::ImportedPicture preview = engine::ImportPictureFile(picture.preview); preview.Ok()) {
        texture = renderer.CreateTexture(*preview.pixels);
    } else if (engine::ImportedPicture whole = engine::ImportPictureFile(picture.file); whole.Ok()) {
        texture = renderer.CreateTexture(*whole.pixels);
    }
    auto sprite = texture ? std::make_shared<engine::Sprite>(engine::Sprite::Whole(texture, picture.name)) : nullptr;
    previews_[picture.name] = sprite;
    return sprite;
}

std::shared_ptr<engine::Sprite> UIMyPictures::Preview(const std::string& name) {
    const MyPicture* picture = Store().Find(name);
    return picture ? PreviewOf(*picture) : nullptr;
}

// On page 1, slot 2 is index 1 * 9 + 2 = 11, so it is filled only from twelve pictures on. The
// pointer leads into the store's own list, so use it before the store changes.
const MyPicture* UIMyPictures::InSlot(int slot) {
    const std::vector<MyPicture>& all = Store().All();
    const int index = page_ * kPerPage + slot;
    return slot >= 0 && index >= 0 && index < static_cast<int>(all.size()) ? &all[index] : nullptr;
}

void UIMyPictures::OpenList() {
    if (listRoot) listRoot->SetActive(true);
    ShowPage(page_);
}

// An open delete question goes with the list, so it can't stay up alone.
void UIMyPictures::CloseList() {
    if (askRoot) askRoot->SetActive(false);
    asking_.clear();
    if (listRoot) listRoot->SetActive(false);
}

void UIMyPictures::ShowPage(int page) {
    const int count = static_cast<int>(Store().All().size());
    // Rounds up: 9 pictures give 17 / 9 = 1 page, 10 give 18 / 9 = 2. An empty list still counts
    // as one page, which keeps the clamp's upper bound from falling below 0.
    const int pages = std::max(1, (count + kPerPage - 1) / kPerPage);
    page_ = std::clamp(page, 0, pages - 1);
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
        const MyPicture* picture = InSlot(slot);
        if (slots[slot].object) slots[slot].object->SetActive(picture != nullptr);
        if (picture && slots[slot].preview) slots[slot].preview->sprite = PreviewOf(*picture);
    }
    if (emptyNote) emptyNote->SetActive(count == 0);
    if (pageText) pageText->SetText(pages > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages) : "");
    if (previousPage) previousPage->SetActive(page_ > 0);
    if (nextPage) nextPage->SetActive(page_ + 1 < pages);
}

void UIMyPictures::Pick(int slot) {
    const MyPicture* picture = InSlot(slot);
    if (!picture) return;
    // The name is copied because a listener to picked may change the store that the pointer leads
    // into.
    const std::string name = picture->name;
    CloseList();
    picked.Emit(name);
}

void UIMyPictures::AskDelete(int slot) {
    const MyPicture* picture = InSlot(slot);
    if (!picture || !askRoot) return;
    // The name is kept rather than the slot, so turning the page can't change which picture the
    // question is about.
    asking_ = picture->name;
    if (askPreview) askPreview->sprite = PreviewOf(*picture);
    askRoot->SetActive(true);
}

void UIMyPictures::ConfirmDelete() {
    if (asking_.empty()) return;
    // The cached preview is dropped only once the store has removed the picture. KeepPicture must
    // come after, since it clears the name used here.
    if (Store().Remove(asking_)) {
        previews_.erase(asking_);
        engine().GetLog().Info("My pictures: deleted " + asking_);
        if (filesChanged) filesChanged();
    }
    KeepPicture();
    // Deleting the only picture on the last page leaves page_ too high; ShowPage clamps it to the
    // page before.
    ShowPage(page_);
}

void UIMyPictures::KeepPicture() {
    asking_.clear();
    if (askRoot) askRoot->SetActive(false);
}

void UIMyPictures::ShowMessage(const std::string& text) {
    message_ = text;
    if (messageText) messageText->SetText(text);
    if (messageRoot) messageRoot->SetActive(true);
}

void UIMyPictures::DismissMessage() {
    message_.clear();
    if (messageRoot) messageRoot->SetActive(false);
}

bool UIMyPictures::IsShowing() const { return !Shown().empty(); }

// Tested from the topmost screen down, so Back closes one layer per call: a message over the list
// goes first and the list stays. A root that isn't set counts as hidden.
std::string UIMyPictures::Shown() const {
    auto shown = [](const engine::GameObject* root) { return root && root->ActiveSelf(); };
    if (shown(messageRoot)) return "message";
    if (shown(askRoot)) return "ask";
    if (cropChooser && cropChooser->IsOpen()) return "crop";
    if (shown(listRoot)) return "list";
    return {};
}

bool UIMyPictures::Back() {
    const std::string shown = Shown();
    if (shown == "message") {
        DismissMessage();
    } else if (shown == "ask") {
        KeepPicture();
    } else if (shown == "crop") {
        // No null check is needed: Shown answers "crop" only when the chooser exists and is open.
        cropChooser->Cancel();
    } else if (shown == "list") {
        CloseList();
    }
    return !shown.empty();
}

}  // namespace tessaly
