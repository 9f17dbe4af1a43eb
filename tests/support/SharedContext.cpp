#include "support/SharedContext.h"

// The leak checker's switches, present only in sanitizer builds (weak: null otherwise).
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace ws::test {

OffscreenContext& SharedContext() {
    // Mesa keeps driver allocations from eglInitialize for the life of the process, and tearing
    // it down at exit strands more: the context is made with the leak checker looking away and
    // deliberately never destroyed.
    static OffscreenContext& context = [&]() -> OffscreenContext& {
        if (__lsan_disable) __lsan_disable();
        auto& made = *new OffscreenContext();
        if (__lsan_enable) __lsan_enable();
        return made;
    }();
    return context;
}

}  // namespace ws::test
