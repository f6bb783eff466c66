#pragma once
// Tables of the drop-down edit written with "." as the decimal and "," as
// the thousand separator, run once so and once with the two swapped
// (decimal ",", thousand "."), as the regional settings may have them.

#include "platform/core/FormatSettings.h"

#include <QString>

#include <string>

namespace testsupport {

struct SeparatorPair {
    bool Swapped = false;
    std::string Name() const { return Swapped ? "decimal ',' thousand '.'" : "decimal '.' thousand ','"; }
    // A table text in this pair: "." and "," exchanged when swapped.
    QString operator()(const char *text) const { return (*this)(QString::fromUtf8(text)); }
    QString operator()(QString text) const
    {
        if (!Swapped)
            return text;
        for (QChar &c : text) {
            if (c == u'.')
                c = u',';
            else if (c == u',')
                c = u'.';
        }
        return text;
    }
    platform::TFormatSettings Settings() const
    {
        return platform::FormatSettingsWithDecimal(Swapped ? QChar(u',') : QChar(u'.'));
    }
};

inline const SeparatorPair kSeparatorPairs[] = {{false}, {true}};

} // namespace testsupport
