/*
 * Names objects by their demangled dynamic class and implements a two-sided copy: Assign hands the
 * work to the source's AssignTo, and the base AssignTo hands it back to the target's AssignError,
 * which throws.
 */
#include "Persistent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

QString TObject::ClassName() const
{
    const char *mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    // Falls back to the mangled name when demangling fails; then only the part after the last "::"
    // is kept, so "ns::TFoo" gives "TFoo".
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    if (colon >= 0)
        name = name.mid(colon + 2);
    return name;
}

QString ClassNameOf(const TObject *object)
{
    return object ? object->ClassName() : QStringLiteral("nil");
}

void TPersistent::Assign(const TPersistent *source)
{
    if (source) {
        source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent *dest) const
{
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent *source) const
{
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(ClassNameOf(source), ClassName()));
}

} // namespace platform
