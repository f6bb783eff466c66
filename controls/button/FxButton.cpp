#include "controls/button/FxButton.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Property.h"

#include <QPointer>

using namespace platform;

namespace {

bool IsPressKey(quint16 key) { return key == VK_RETURN || key == VK_SPACE; }

} // namespace

TFxButton::TFxButton(QWidget *parent) : TCustomControl(parent)
{
    m_clickFromMouse = false;
    setFocusPolicy(Qt::StrongFocus);
    resize(100, 23);
    SetColor(clBtnFace);
    if (auto *form = dynamic_cast<TForm *>(parent))
        m_hotTrackFont = form->Font();
    else
        m_hotTrackFont = EffectiveFont();
    SetStyle(bsNormal);
    m_fade = CreateFxFadeTimer([this] { FadeStep(); });
}

TFxButton::~TFxButton()
{
    m_destroying = true;
    StopFade();
}

// ---- properties

void TFxButton::SetAlignment(TAlignment value)
{
    if (SetIfChanged(m_alignment, value))
        Repaint();
}

void TFxButton::SetCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    setAccessibleName(StripAccelerators(caption));
    // Alt with the accelerator reaches the button as a shortcut, before
    // the focused control could take the key as text.
    if (m_shortcutId != 0)
        releaseShortcut(m_shortcutId);
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    m_shortcutId = mnemonic.isEmpty() ? 0 : grabShortcut(mnemonic);
    Invalidate();
}

void TFxButton::SetColor(TColor value)
{
    TCustomControl::SetColor(value);
    // The face paints everything itself; the transparent styles rely on
    // the parent showing through.
    setAutoFillBackground(false);
    Invalidate();
}

void TFxButton::SetFont(const TFont &font)
{
    m_parentFont = false;
    TCustomControl::SetFont(font);
    Invalidate();
}

TFont TFxButton::EffectiveFont() const
{
    if (!m_parentFont)
        return Font();
    const QFont f = font();
    TFontStyles style = 0;
    if (f.bold())
        style |= fsBold;
    if (f.italic())
        style |= fsItalic;
    if (f.underline())
        style |= fsUnderline;
    if (f.strikeOut())
        style |= fsStrikeOut;
    return TFont(f.family(), f.pointSize() > 0 ? f.pointSize() : 8, style,
                 QColorToColor(palette().color(QPalette::WindowText)));
}

void TFxButton::SetColorStyle(TFxColorStyle value)
{
    if (value == lcsCustom)
        return;
    const TFxColorPreset &preset = FxColorPreset(value);
    SetColor(preset.Color);
    m_lightColor = preset.LightColor;
    m_shadowColor = preset.ShadowColor;
    m_colorWhenDown = preset.ColorWhenDown;
    m_hotTrackColor = preset.HotTrackColor;
    m_flat = preset.Flat;
    TFont font = EffectiveFont();
    font.SetColor(preset.FontColor);
    SetFont(font);
    SetStyle(preset.Style);
    Repaint();
}

void TFxButton::SetFlat(bool value)
{
    if (SetIfChanged(m_flat, value))
        Repaint();
}

void TFxButton::SetGlyph(const TBitmap &value)
{
    m_glyph.Assign(value);
    m_numGlyphs = value.Empty() ? 0 : value.Width() / value.Height();
    m_kind = bkCustom;
    Invalidate();
}

void TFxButton::SetKind(TFxButtonKind value)
{
    if (value != bkCustom) {
        const TFxKindInfo &info = FxKindInfo(value);
        m_numGlyphs = 2;
        m_modalResult = info.ModalResult;
        LoadFxButtonBitmap(QString::fromLatin1(info.Resource), m_glyph);
        SetCaption(QString::fromUtf8(info.Caption));
    }
    m_kind = value;
    Invalidate();
}

void TFxButton::SetLayout(TFxButtonLayout value)
{
    if (SetIfChanged(m_layout, value))
        Repaint();
}

void TFxButton::SetLightColor(TColor value)
{
    if (SetIfChanged(m_lightColor, value))
        Repaint();
}

void TFxButton::SetShadowColor(TColor value)
{
    if (SetIfChanged(m_shadowColor, value))
        Repaint();
}

void TFxButton::SetModalResult(int value)
{
    m_modalResult = value;
    m_kind = bkCustom;
}

void TFxButton::SetNumGlyphs(int value)
{
    if (SetIfChanged(m_numGlyphs, value))
        Invalidate();
}

void TFxButton::SetSlowDecease(bool value)
{
    m_slowDecease = value;
    if (value && !m_fade) {
        m_fade = CreateFxFadeTimer([this] { FadeStep(); });
    } else if (!value && m_fade) {
        m_hotTrackStep = 0;
        StopFade();
    }
    Invalidate();
}

void TFxButton::SetStyle(TFxButtonStyle value)
{
    if (!SetIfChanged(m_style, value) && m_styleApplied)
        return;
    m_styleApplied = true;
    const bool transparent = value == bsModern || value == bsShape || value == bsQuicken;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    Invalidate();
}

void TFxButton::SetPopupMenu(TPopupMenu *menu)
{
    if (m_popupMenu == menu)
        return;
    m_popupMenu = menu;
    Invalidate();
}

void TFxButton::SetWordWrap(bool value)
{
    if (SetIfChanged(m_wordWrap, value))
        Repaint();
}

// ---- clicks

void TFxButton::Click()
{
    m_down = true;
    DoClick();
}

void TFxButton::DoClick()
{
    if (!Visible() || !isEnabled() || !m_down)
        return;
    m_down = false;
    // The handler may close and free the button's window.
    QPointer<TFxButton> self(this);
    FireClick();
    if (!self)
        return;
    if (m_modalResult != 0) {
        if (auto *form = dynamic_cast<TForm *>(window()))
            form->SetModalResult(m_modalResult);
    }
    if (self && m_popupMenu) {
        const QPoint at = mapToGlobal(QPoint(0, height()));
        m_popupMenu->Popup(at.x(), at.y());
    }
}

bool TFxButton::CanAct() const
{
    return Visible() && isVisible() && isEnabled();
}

bool TFxButton::IsHot() const { return m_cursorOnButton || hasFocus(); }

// Enter for a default button, Escape for a cancel button, that the focused
// control left to the window.
bool TFxButton::DialogKey(quint16 key, TShiftState shift)
{
    const bool enter = key == VK_RETURN;
    const bool escape = key == VK_ESCAPE;
    if (!((enter && m_default) || (escape && m_cancel)))
        return false;
    if (shift.Contains(ssShift) || shift.Contains(ssCtrl) || shift.Contains(ssAlt))
        return false;
    if (!CanAct())
        return false;
    // A focused push button takes Enter itself. Escape is never taken by
    // another button, so the cancel button answers it whatever has focus.
    if (enter) {
        if (const QWidget *active = window()->focusWidget(); active && active != this) {
            const QString name = QString::fromLatin1(active->metaObject()->className()).toUpper();
            if (name.contains(QLatin1String("BUTTON")) && !name.contains(QLatin1String("RADIOBUTTON")))
                return false;
        }
    }
    m_down = true;
    Click();
    return true;
}

// The caption's accelerator, typed with Alt or where the focused control
// takes no characters.
bool TFxButton::DialogChar(QChar ch, TShiftState shift)
{
    if (shift.Contains(ssCtrl))
        return false;
    if (ch.isNull() || !ch.isPrint() || !IsAccel(ch, m_caption) || !CanAct())
        return false;
    m_down = true;
    Click();
    return true;
}

// ---- fade

void TFxButton::FadeStep()
{
    // A step handed over while the button goes away, or while its timer
    // is being stopped, must not touch the timer.
    if (m_destroying || m_stoppingFade)
        return;
    // The mouse came back during the fade: the highlight stays full while
    // it is over the button, and the fade waits for the next leave.
    if (m_cursorOnButton) {
        if (m_fade && !m_fade->Suspended())
            m_fade->Suspend();
        m_hotTrackStep = 8;
        return;
    }
    --m_hotTrackStep;
    if (m_hotTrackStep <= 0) {
        if (m_fade && !m_fade->Suspended())
            m_fade->Suspend();
        m_hotTrackStep = 0;
    }
    Dispatch([this] { Repaint(); });
}

void TFxButton::StopFade()
{
    if (!m_fade)
        return;
    m_stoppingFade = true;
    try {
        m_fade->Stop();
        m_fade.reset();
    } catch (...) {
        // A timer that failed to stop is left as it is; the button goes on.
        m_fade.release();
    }
    m_stoppingFade = false;
}

// ---- painting

TFxFaceState TFxButton::FaceState() const
{
    TFxFaceState s;
    s.Width = width();
    s.Height = height();
    s.Style = m_style;
    s.Enabled = isEnabled();
    s.Pressed = m_down && s.Enabled;
    s.Hot = IsHot();
    s.Flat = m_flat;
    s.WordWrap = m_wordWrap;
    s.HasPopupMenu = !m_popupMenu.isNull();
    s.Color = Color();
    s.LightColor = m_lightColor;
    s.ShadowColor = m_shadowColor;
    s.ColorWhenDown = m_colorWhenDown;
    s.HotTrackColor = m_hotTrackColor;
    s.HotTrackStep = m_hotTrackStep;
    s.Font = s.Hot && m_useHotTrackFont ? m_hotTrackFont : EffectiveFont();
    s.Caption = m_caption;
    s.Alignment = m_alignment;
    s.Layout = m_layout;
    s.Glyph = &m_glyph;
    s.NumGlyphs = m_numGlyphs;
    return s;
}

void TFxButton::Paint()
{
    if (!Visible() || m_destroying)
        return;
    PaintFxButton(Canvas(), FaceState(), hasFocus());
}

// ---- input

TWantedKeys TFxButton::WantedKeys() const
{
    // A focused push button takes Enter itself, before the window's default
    // button; a disabled one leaves it to the window.
    return isEnabled() ? TWantedKeys{wkEnter} : TWantedKeys{};
}

void TFxButton::KeyDown(quint16 &key, TShiftState)
{
    if (IsPressKey(key) && isEnabled()) {
        m_down = true;
        m_keyDown = true;
        Repaint();
        key = 0;
    }
}

void TFxButton::KeyUp(quint16 &key, TShiftState)
{
    if (!IsPressKey(key))
        return;
    // Only a key that went down here clicks: Enter that closed a message
    // box must not click the button behind it again.
    if (m_keyDown) {
        m_keyDown = false;
        QPointer<TFxButton> self(this);
        Click();
        if (self)
            Repaint();
    }
    key = 0;
}

void TFxButton::MouseEnter()
{
    if (!isEnabled() || !Visible() || !parentWidget() || !parentWidget()->isVisible())
        return;
    m_cursorOnButton = true;
    m_hotTrackStep = 8;
    Repaint();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TFxButton::MouseLeave()
{
    m_cursorOnButton = false;
    if (m_slowDecease) {
        if (m_fade && m_fade->Suspended())
            m_fade->Resume();
    } else {
        m_hotTrackStep = 0;
        Repaint();
    }
    if (isEnabled() && Visible() && parentWidget() && parentWidget()->isVisible() && OnMouseExit)
        OnMouseExit(this);
}

void TFxButton::MouseDown(TMouseButton button, TShiftState, int, int)
{
    if (button != mbLeft || !isEnabled())
        return;
    m_down = true;
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    Repaint();
}

void TFxButton::MouseUp(TMouseButton, TShiftState, int, int)
{
    // Releasing any button after a press on the button clicks it, wherever
    // the mouse is.
    QPointer<TFxButton> self(this);
    if (m_down)
        Click();
    if (self) {
        m_down = false;
        Repaint();
    }
}

void TFxButton::DoEnter()
{
    Repaint();
}

void TFxButton::DoExit()
{
    // A key held while the focus moves away clicks nothing.
    if (m_keyDown) {
        m_keyDown = false;
        m_down = false;
    }
    Repaint();
}

void TFxButton::EnabledChanged()
{
    m_down = false;
    m_keyDown = false;
    Repaint();
}
