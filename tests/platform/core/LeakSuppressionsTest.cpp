// The sanitizer build's leak report covers the program's own memory only:
// what a system library keeps for the life of the process is suppressed
// (cmake/sanitize/lsan.supp). The check happens when the test program ends,
// so a missing suppression fails this test with the leak report's status.

#include <gtest/gtest.h>

#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__)
#define SMS_LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SMS_LEAKS_CHECKED 1
#endif
#endif

namespace {

// The system D-Bus library keeps about a kilobyte of its own for the life
// of the process once the platform plugin of a real display has used it.
// Here it is made to keep one block the same way: allocated inside the
// library and never handed back.
void LetTheDBusLibraryKeepMemory()
{
    void *library = ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        GTEST_SKIP() << "the system D-Bus library is not installed";
    using NewSignal = void *(*)(const char *, const char *, const char *);
    const auto newSignal = reinterpret_cast<NewSignal>(::dlsym(library, "dbus_message_new_signal"));
    ASSERT_NE(newSignal, nullptr);
    volatile void *kept = newSignal("/org/example/Object", "org.example.Interface", "Changed");
    EXPECT_NE(kept, nullptr);
    kept = nullptr;
}

} // namespace

TEST(LeakSuppressions, MemoryTheSystemDBusLibraryKeepsIsNoLeakOfOurs)
{
#ifndef SMS_LEAKS_CHECKED
    GTEST_SKIP() << "leaks are checked in the sanitizer build only";
#endif
    LetTheDBusLibraryKeepMemory();
}
