/*
 * Walks a QObject tree through Qt meta-properties. Properties of QObject-pointer type are groups
 * to descend into, and all other properties are leaves named by dotted paths such as "Group.Leaf".
 * leafPaths lists every leaf depth first. resolve follows a path to the object that holds the
 * leaf, for read, text and writeSame.
 */
#pragma once
// Test helpers over the property trees: every leaf path and reading or
// writing a leaf by path.

#include <QMetaProperty>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace treewalk {

inline bool isGroup(const QMetaProperty &p)
{
    return p.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

inline void collect(const QObject *object, const QString &prefix, QStringList &out)
{
    const QMetaObject *meta = object->metaObject();
    // Starting at QObject's property count skips inherited properties such as objectName.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QString path = prefix + QLatin1String(p.name());
        if (isGroup(p))
            collect(p.read(object).value<QObject *>(), path + QLatin1Char('.'), out);
        else
            out << path;
    }
}

inline QStringList leafPaths(const QObject *root)
{
    QStringList out;
    collect(root, QString(), out);
    return out;
}

// The object holding the leaf and the leaf's property.
inline std::pair<QObject *, QMetaProperty> resolve(QObject *root, const QString &path)
{
    const QStringList names = path.split(QLatin1Char('.'));
    QObject *object = root;
    // Every name but the last names a group to step into.
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const QMetaObject *meta = object->metaObject();
        object = meta->property(meta->indexOfProperty(names.at(i).toLatin1())).read(object).value<QObject *>();
    }
    const QMetaObject *meta = object->metaObject();
    return {object, meta->property(meta->indexOfProperty(names.last().toLatin1()))};
}

inline QVariant read(QObject *root, const QString &path)
{
    auto [object, property] = resolve(root, path);
    return property.read(object);
}

// Text of a leaf's value for comparisons (enumerations by their key).
inline QString text(QObject *root, const QString &path)
{
    auto [object, property] = resolve(root, path);
    const QVariant value = property.read(object);
    // Enumerations compare by key name rather than by number.
    if (property.isEnumType())
        return QString::fromLatin1(property.enumerator().valueToKey(value.toInt()));
    // Small integer types are printed through toInt as decimal numbers.
    if (value.metaType().id() == QMetaType::UChar || value.metaType().id() == QMetaType::UShort ||
        value.metaType().id() == QMetaType::Short)
        return QString::number(value.toInt());
    return value.toString();
}

// Writes the current value back, so a test can check how a setter handles an unchanged value.
inline void writeSame(QObject *root, const QString &path)
{
    auto [object, property] = resolve(root, path);
    property.write(object, property.read(object));
}

} // namespace treewalk
