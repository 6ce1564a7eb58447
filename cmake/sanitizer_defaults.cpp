// Defaults for the sanitizer builds (asan and fuzz presets), compiled into every program of
// those builds; ASAN_OPTIONS still overrides them.
//
// intercept_tls_get_addr=0: the runtimes of GCC 12 and clang 14 take a dynamic TLS block
// (the GL driver's, once it is loaded) for one with the header of glibc 2.19 and earlier
// whenever the block happens to start 16 bytes into a page, and read a size and address
// out of the bytes before it. The leak check at exit then dies in its stop-the-world tracer
// ("Tracer caught signal 11") with no leak found. Our own thread-locals are static TLS, which
// the leak check scans without the interceptor.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOWDAY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GLOWDAY_ASAN 1
#endif

#ifdef GLOWDAY_ASAN
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
