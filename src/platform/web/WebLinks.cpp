#include "platform/web/WebLinks.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/system/Application.h"

namespace ws {
namespace {

// With noopener the browser hands back no window, so only a refusal that throws is seen.
EM_JS(int, ws_open_tab, (const char* url), {
    try { window.open(UTF8ToString(url), '_blank', 'noopener'); return 1; } catch (e) { return 0; }
});

}  // namespace

void WebLinks::Install() { Application::urlOpener(Open); }

bool WebLinks::Open(std::string_view url) { return ws_open_tab(std::string(url).c_str()) != 0; }

}  // namespace ws
