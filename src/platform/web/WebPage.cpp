/*
 * Turns four moments of the game's run into events on `window`, each with its text in `detail`.
 * They share one JavaScript helper, which copies the C strings before it returns, so temporaries
 * may be passed.
 */
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <string>

namespace ws {
namespace {

// The report is stored before its event goes out, so a listener already finds it; text that is not
// JSON throws in `JSON.parse` and sends no event.
EM_JS(void, ws_page_event, (const char* name, const char* detail), {
    const text = UTF8ToString(detail);
    const type = UTF8ToString(name);
    if (type === 'whetstone-report') window.whetstoneReport = JSON.parse(text);
    window.dispatchEvent(new CustomEvent(type, {detail: text}));
});

}  // namespace

void WebPage::FirstFrame() { ws_page_event("whetstone-frame", std::to_string(emscripten_get_now()).c_str()); }

void WebPage::PostReport(std::string_view json) { ws_page_event("whetstone-report", std::string(json).c_str()); }

void WebPage::Ended(int exitCode) { ws_page_event("whetstone-end", std::to_string(exitCode).c_str()); }

void WebPage::Failed(std::string_view message) { ws_page_event("whetstone-error", std::string(message).c_str()); }

}  // namespace ws
