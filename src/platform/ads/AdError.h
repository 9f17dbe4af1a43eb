#pragma once

#include <string>

namespace ws {

/// Why a load or a show did not happen, as a network reports it.
struct AdError {
    enum class Code { Internal, InvalidRequest, NetworkError, NoFill, NotReady, AlreadyShown, AnotherAdShowing };

    Code code = Code::Internal;
    /// One readable line for logs and developer screens.
    std::string message;
};

}  // namespace ws
