#pragma once

#include <memory>
#include <vector>

#include "platform/input/InputSource.h"

namespace ws {

/// The canvas's finger and keys as an `InputSource`: the page's event callbacks push into a
/// queue this source shares, and each frame's `Poll` hands the events over in order.
class WebInput final : public InputSource {
public:
    using Queue = std::vector<InputEvent>;

    explicit WebInput(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
    void Poll(int frame, std::vector<InputEvent>& events) override;

private:
    std::shared_ptr<Queue> queue_;
};

}  // namespace ws
