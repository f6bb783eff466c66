// Default options the sanitizer runtimes ask the program for at start-up.

extern "C" {

const char *__asan_default_options()
{
    return "detect_leaks=1";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}

const char *__lsan_default_options()
{
    return "suppressions=" SMS_LSAN_SUPPRESSIONS;
}

} // extern "C"
