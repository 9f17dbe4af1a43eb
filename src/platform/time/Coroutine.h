#pragma once

// gcc 12 ships <coroutine>; the browser's libc++ 13 only has the experimental header.
// Routines never hand control over by returning a handle from await_suspend: clang needs wasm
// tail calls for that, which the browser build doesn't enable.
#if __has_include(<coroutine>)
#include <coroutine>
namespace ws::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace ws::co
#else
#include <experimental/coroutine>
// clang 14 warns at every coroutine that the experimental traits are going away; they are all
// libc++ 13 has. The pragma holds for the rest of each file that includes this header.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace ws::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ws::co
#endif
