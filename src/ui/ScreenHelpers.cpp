#include "ui/ScreenHelpers.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tessaly {

void ToggleChange::OnToggleChange() {
    if (!toggleControl) return;
    const bool on = toggleControl->IsOn();
    const std::size_t shown = on ? 0 : 1;
    if (OnOff[0]) OnOff[0]->SetActive(on);
    if (OnOff[1]) OnOff[1]->SetActive(!on);
    if (panel) panel->sprite = OnOffSpr[shown];
}

}  // namespace tessaly
