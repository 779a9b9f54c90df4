// The sanitizer settings of scripts/test.sh, built into every sanitized test
// program, so that a program run by hand or by CTest alone checks as the
// script does. Options in the environment still come after these.
//
// Thread-local blocks are not followed: the JPEG library, opened when a
// picture is first read, keeps one, which the C library allocates from the
// heap; the leak checker guesses such a block's size from the 16 bytes before
// it when it lands 16 bytes past a page boundary, reads a heap header there
// instead, scans a wild range and crashes its tracer at exit
// ("Tracer caught signal 11"), by chance of how much was allocated before.

extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:intercept_tls_get_addr=0"; }

const char* __lsan_default_options() { return "suppressions=" VELZAR_LSAN_SUPPRESSIONS; }

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

}
