#pragma once

#include <memory>
#include <vector>

#include "platform/input/InputSource.h"

namespace ws {

/// A backend's pointer and keys as an `InputSource`: the window's or the page's callbacks push
/// events into a queue this source shares, and each frame's `Poll` hands them over in order.
class QueuedInput final : public InputSource {
public:
    using Queue = std::vector<InputEvent>;

    explicit QueuedInput(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
    void Poll(int frame, std::vector<InputEvent>& events) override;

private:
    std::shared_ptr<Queue> queue_;
};

}  // namespace ws
