#pragma once
// What the grid's colour and image drop-down editors have chosen, as the
// grid's ColorSelect and ImageSelect report it. The editors live above the
// grid's core: the grid finds them among its own children by these
// interfaces.

#include "platform/core/Colors.h"

#include <QString>

namespace grid {

class IColorChoice {
public:
    virtual ~IColorChoice() = default;
    virtual platform::TColor ChosenColor() const = 0;
    // The colour's text as the editor shows it.
    virtual QString ChosenColorText() const = 0;
};

class IImageChoice {
public:
    virtual ~IImageChoice() = default;
    // The chosen item, -1 for none.
    virtual int ChosenItemIndex() const = 0;
};

} // namespace grid
