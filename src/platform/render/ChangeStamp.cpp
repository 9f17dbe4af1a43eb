/*
 * Increments an atomic counter before returning it, so numbering starts at 1 and concurrent
 * callers get different numbers.
 */
#include "platform/render/ChangeStamp.h"

#include <atomic>

namespace ws {

uint64_t ChangeStamp::Next() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace ws
