#include "screens/DevKeys.h"

#include "platform/input/Input.h"
#include "screens/Hud.h"

namespace ws {

void DevKeys::Update() {
    Hud* router = hud.get();
    if (!router) return;
    if (Input::GetKey(Key::R)) router->Retry();
    if (Input::GetKeyDown(Key::S)) router->SkipLevel();
    if (Input::GetKeyDown(Key::C)) router->FinishSharpening();
    // The level counted as won, straight on to the sets screen.
    if (Input::GetKeyDown(Key::W)) router->WinAtOnce();
}

}  // namespace ws
