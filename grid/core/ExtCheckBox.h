#pragma once
// The grid suite's self-drawn check box (TExtCheckBox): a box at the left or
// right, placed at the top, middle or bottom, a caption that may end in an
// ellipsis, read-only and grayed states, and a transparent look over its
// parent. The search bar under a grid uses one for its match-case option.
//
// Defaults: 98 x 20, unchecked, box at the left and top, not transparent,
// the caption is the class name. A read-only box does not toggle, but its
// click event still fires.

#include "grid/core/CellGraphic.h"

#include "platform/controls/CustomControl.h"
#include "platform/core/DrawingTypes.h"

#include <QString>

#include <cstdint>

namespace grid {

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// Where the parts of a check box of Width x Height go.
struct TExtCheckBoxLayout {
    platform::TRect Box;     // 14 x 14
    platform::TRect Caption; // where the caption is drawn
};
TExtCheckBoxLayout LayoutExtCheckBox(int width, int height, platform::TAlignment alignment, TTextLayout vertAlign);

class TExtCheckBox : public platform::TCustomControl {
public:
    explicit TExtCheckBox(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    // True exactly when State is cbChecked; setting gives cbChecked or
    // cbUnchecked.
    bool Checked() const { return m_state == cbChecked; }
    void SetChecked(bool value);
    TCheckBoxState State() const { return m_state; }
    void SetState(TCheckBoxState value);
    platform::TAlignment Alignment() const { return m_alignment; }
    // Left (taLeftJustify) or right (taRightJustify) only.
    void SetAlignment(platform::TAlignment value);
    TTextLayout ButtonVertAlign() const { return m_vertAlign; }
    void SetButtonVertAlign(TTextLayout value);
    bool Ellipsis() const { return m_ellipsis; }
    void SetEllipsis(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    bool ReturnIsTab() const { return m_returnIsTab; }
    void SetReturnIsTab(bool value) { m_returnIsTab = value; }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    // Flips Checked unless ReadOnly.
    virtual void Toggle();

    // Pressed (mouse or space held), under the mouse.
    bool IsDown() const { return m_down; }
    bool IsHot() const { return m_hot; }

protected:
    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyUp(quint16 &key, platform::TShiftState shift) override;
    bool DialogChar(QChar ch, platform::TShiftState shift) override;
    void DoEnter() override { update(); }
    void DoExit() override { update(); }
    void EnabledChanged() override { update(); }

private:
    void ClickToggle();
    void RepaintBox();

    QString m_caption = QStringLiteral("TExtCheckBox");
    TCheckBoxState m_state = cbUnchecked;
    platform::TAlignment m_alignment = platform::taLeftJustify;
    TTextLayout m_vertAlign = tlTop;
    bool m_ellipsis = false;
    bool m_readOnly = false;
    bool m_returnIsTab = false;
    bool m_transparent = false;
    bool m_down = false;
    bool m_hot = false;
    bool m_mouseDown = false;
};

} // namespace grid
