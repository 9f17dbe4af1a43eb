#include "platform/web/WebHaptics.h"

#include <emscripten/emscripten.h>

namespace ws {
namespace {

EM_JS(int, ws_can_vibrate, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function'; });

// A page that has not been touched yet may be refused: that pulse is simply lost.
EM_JS(void, ws_vibrate, (int first, int pause, int second), {
    try { navigator.vibrate(second > 0 ? [first, pause, second] : first); } catch (e) {}
});

}  // namespace

WebHaptics::WebHaptics() : supported_(ws_can_vibrate() != 0) {}

void WebHaptics::Play(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::LightImpact: ws_vibrate(10, 0, 0); break;
        case HapticPattern::HeavyImpact: ws_vibrate(35, 0, 0); break;
        case HapticPattern::Failure: ws_vibrate(25, 40, 25); break;
    }
}

}  // namespace ws
