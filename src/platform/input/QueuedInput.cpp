/*
 * Copies the shared queue out, then empties it against repeat delivery.
 */
#include "platform/input/QueuedInput.h"

namespace ws {

void QueuedInput::Poll(int, std::vector<InputEvent>& events) {
    events.insert(events.end(), queue_->begin(), queue_->end());
    queue_->clear();
}

}  // namespace ws
