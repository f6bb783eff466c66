#pragma once
// Root object and persistent object of the component model.
//
// TObject gives every class of the layer a class name (the C++ class name
// without its namespace) and a virtual destructor. TPersistent adds the copy
// protocol: `Assign(Source)` asks Source to copy itself onto this object
// (`AssignTo`); when neither side knows how, the copy fails with
// EConvertError "Cannot assign a <source class> to a <target class>"
// ("nil" for a missing source). Groups of settings that define no copy of
// their own therefore refuse a whole-group assignment and stay unchanged.

#include "platform/core/SysUtils.h"

#include <QString>

namespace platform {

class TObject {
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;

    // The dynamic class name without namespaces, e.g. "TSleekTab".
    QString ClassName() const;
};

// The class name of an object, or "nil" for a null pointer.
QString ClassNameOf(const TObject *object);

class TPersistent : public TObject {
public:
    // Copies Source onto this object. The default asks Source (AssignTo);
    // a null Source or one that cannot copy itself here fails.
    virtual void Assign(const TPersistent *source);

    // The object that owns this one in the ownership tree, or null.
    virtual TPersistent *GetOwner() const { return nullptr; }

protected:
    // Copies this object onto Dest. The default fails.
    virtual void AssignTo(TPersistent *dest) const;

    // Raises "Cannot assign a <source> to a <this>".
    [[noreturn]] void AssignError(const TPersistent *source) const;
};

} // namespace platform
