/*
 * Detects the address sanitizer at compile time, through GCC's macro or Clang's feature test, and
 * only then calls LeakSanitizer.
 */
#include "engine/core/LeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define TC_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TC_LEAK_CHECKED 1
#endif
#endif

#ifdef TC_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

void checkLeaksNow() {
#ifdef TC_LEAK_CHECKED
    __lsan_do_leak_check();
#endif
}

}  // namespace eng
