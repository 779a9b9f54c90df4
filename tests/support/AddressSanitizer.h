#pragma once
// Whether this build runs under AddressSanitizer, whose frames are several
// times larger than plain ones and which catches fatal signals itself.

#if defined(__SANITIZE_ADDRESS__)
#define VELZAR_TESTS_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELZAR_TESTS_ADDRESS_SANITIZED 1
#endif
#endif

#ifdef VELZAR_TESTS_ADDRESS_SANITIZED
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif
