#pragma once
// The floating picture of a header cell that follows the mouse while its
// column or row is moved or dragged: a bordered window that never takes
// the activation, painted as the grid paints a header cell, with the
// caption centred on one line (cut with an ellipsis) or, when it holds
// markup, drawn as markup.

#include "platform/controls/OverlayWindow.h"

namespace grid {

class TExtStringGrid;

class THeaderDragButton : public platform::TOverlayWindow {
public:
    // Grid may be null: the button then paints a plain face.
    THeaderDragButton(QWidget *owner, TExtStringGrid *grid);

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &value);

protected:
    void Paint() override;

private:
    TExtStringGrid *m_grid;
    QString m_caption;
};

} // namespace grid
