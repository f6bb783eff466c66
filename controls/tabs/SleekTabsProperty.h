#pragma once
// Accessor pairs of the setting groups. The Q_PROPERTY lines of each group
// name these accessors; a group's properties are declared in saving order.

#include <memory>

// A setting whose writer stores the value and then reports the change.
#define SLEEKTABS_REPORTING(Type, Name)                                                                                \
public:                                                                                                                \
    Type Name() const { return F##Name; }                                                                              \
    void Set##Name(Type value)                                                                                         \
    {                                                                                                                  \
        F##Name = value;                                                                                               \
        ReportChange();                                                                                                \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type F##Name

// A setting whose writer only stores the value.
#define SLEEKTABS_STORING(Type, Name)                                                                                  \
public:                                                                                                                \
    Type Name() const { return F##Name; }                                                                              \
    void Set##Name(Type value) { F##Name = value; }                                                                    \
                                                                                                                       \
private:                                                                                                               \
    Type F##Name

// A sub-group, created and freed by its owner; writing it fails (groups
// define no copy) and leaves the group in place.
#define SLEEKTABS_GROUP(Type, Name)                                                                                    \
public:                                                                                                                \
    Type *Name() const { return F##Name.get(); }                                                                       \
    void Set##Name(const Type *value) { AssignGroup(F##Name.get(), value); }                                           \
                                                                                                                       \
private:                                                                                                               \
    std::unique_ptr<Type> F##Name
