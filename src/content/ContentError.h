#pragma once

#include <stdexcept>

namespace ws {

/// Content that cannot be used, thrown only while loading; the message names the file, the entry
/// and the field and says what was expected, ready to show as it stands.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ws
