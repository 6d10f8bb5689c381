#pragma once

namespace testsupport
{
/** How many times longer work takes in this build than in an optimised one:
    a sanitizer build is unoptimised and checks every access. Time budgets of
    tests that catch a slow algorithm (not a real-time deadline) scale by it. */
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
constexpr double sanitizerSlowdown = 8.0;
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
constexpr double sanitizerSlowdown = 8.0;
 #else
constexpr double sanitizerSlowdown = 1.0;
 #endif
#else
constexpr double sanitizerSlowdown = 1.0;
#endif
} // namespace testsupport
