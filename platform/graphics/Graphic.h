#pragma once
// The base of pictures that a canvas draws with Draw and StretchDraw.
//
// A graphic knows its size and how to render itself into a rectangle of a
// canvas; the canvas calls its Draw for both: Draw(x, y, graphic) passes the
// graphic's own size at (x, y), StretchDraw(rect, graphic) passes rect. A
// graphic may ignore the rectangle's size (a picture that is not stretched
// renders at its natural size). Loading and saving go through Qt I/O
// devices; the default ones do nothing.

#include "platform/core/Persistent.h"
#include "platform/graphics/Rect.h"

#include <functional>

class QIODevice;

namespace platform {

class TCanvas;

class TGraphic : public TPersistent {
public:
    // Called after the graphic's picture changed (a load, an assignment).
    std::function<void(TObject *sender)> OnChange;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int) {}
    virtual void SetHeight(int) {}

    virtual void LoadFromFile(const QString &fileName) = 0;
    virtual void LoadFromStream(QIODevice *stream) = 0;
    virtual void SaveToStream(QIODevice *stream) const = 0;

protected:
    friend class TCanvas;
    // Renders the graphic into rect of canvas.
    virtual void Draw(TCanvas &canvas, const TRect &rect) = 0;
    // Reports a change through OnChange.
    void Changed();
};

} // namespace platform
