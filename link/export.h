// Marks a function as one of the library's exports (listed in exports.txt).
// Every export takes its arguments by address and returns a 32-bit result.
#pragma once
#include <cstdint>

#if defined(_WIN32)
// 32-bit Windows: standard call (the callee removes its arguments). The
// names are exported undecorated, with their ordinals, through the module
// definition made from exports.txt; 64-bit Windows has one convention.
#define ZQ_EXPORT extern "C" __attribute__((stdcall))
#else
#define ZQ_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// A further name for the entry point of target, whose arguments take
// argBytes on the stack (4 per address): one function answering to several
// export names. A 32-bit standard-call symbol carries that size in its name.
#if defined(_WIN32) && defined(__i386__)
#define ZQ_ALIAS_OF(target, argBytes) __attribute__((alias(#target "@" #argBytes), copy(target)))
#else
#define ZQ_ALIAS_OF(target, argBytes) __attribute__((alias(#target)))
#endif
