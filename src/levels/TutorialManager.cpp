#include "levels/TutorialManager.h"

namespace tessaly {

void TutorialManager::NextTutorialStep(float /*delay*/) { ++stepRequests_; }

void TutorialManager::InitTutorial(int /*mode*/, int /*levelId*/) { SetOnTutorial(false); }

}  // namespace tessaly
