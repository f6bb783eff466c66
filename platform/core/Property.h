#pragma once
// Field-backed properties: the field F<Name> holds the value, Name() reads
// it and Set<Name>() writes it.
//
// A writer that reports or repaints compares first: SetIfChanged stores the
// value and answers whether it differed, and the reporting macro calls its
// report only then. A few settings groups must report every write (their
// listeners count writes, equal or not); they use the macro that says so.
//
// Each macro leaves the field declaration open, so the line ends with the
// field's start value: `PLATFORM_PROPERTY(int, Size) = 9;` or `{};`.

#include <utility>

namespace platform {

// Stores Value in Field; true when it differed (and so was stored).
template <typename T, typename U>
bool SetIfChanged(T &field, U &&value)
{
    if (field == value)
        return false;
    field = std::forward<U>(value);
    return true;
}

} // namespace platform

// Reader and a writer that only stores.
#define PLATFORM_PROPERTY(Type, Name)                                                                                  \
public:                                                                                                                \
    Type Name() const { return F##Name; }                                                                              \
    void Set##Name(const Type &value) { F##Name = value; }                                                             \
                                                                                                                       \
private:                                                                                                               \
    Type F##Name

// Reader and a writer that stores, then calls Report() when the value changed.
#define PLATFORM_PROPERTY_REPORTED(Type, Name, Report)                                                                 \
public:                                                                                                                \
    Type Name() const { return F##Name; }                                                                              \
    void Set##Name(const Type &value)                                                                                  \
    {                                                                                                                  \
        if (::platform::SetIfChanged(F##Name, value))                                                                  \
            Report();                                                                                                  \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type F##Name

// Reader and a writer that stores, then calls Report() on every write, equal
// value or not.
#define PLATFORM_PROPERTY_REPORTED_ALWAYS(Type, Name, Report)                                                          \
public:                                                                                                                \
    Type Name() const { return F##Name; }                                                                              \
    void Set##Name(const Type &value)                                                                                  \
    {                                                                                                                  \
        F##Name = value;                                                                                               \
        Report();                                                                                                      \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type F##Name
