/*
 * Appends the queued events in arrival order, then empties the shared queue.
 */
#include "platform/web/WebInput.h"

namespace ws {

void WebInput::Poll(int, std::vector<InputEvent>& events) {
    events.insert(events.end(), queue_->begin(), queue_->end());
    queue_->clear();
}

}  // namespace ws
