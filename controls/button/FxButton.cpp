#include "controls/button/FxButton.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

using namespace platform;

namespace {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
bool IsPressKey(int key) { return IsEnterKey(key) || key == Qt::Key_Space; }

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
    m_alignment = value;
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
    m_flat = value;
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
    m_layout = value;
    Repaint();
}

void TFxButton::SetLightColor(TColor value)
{
    m_lightColor = value;
    Repaint();
}

void TFxButton::SetShadowColor(TColor value)
{
    m_shadowColor = value;
    Repaint();
}

void TFxButton::SetModalResult(int value)
{
    m_modalResult = value;
    m_kind = bkCustom;
}

void TFxButton::SetNumGlyphs(int value)
{
    m_numGlyphs = value;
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
    m_style = value;
    const bool transparent = value == bsModern || value == bsShape || value == bsQuicken;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    Invalidate();
}

void TFxButton::SetWordWrap(bool value)
{
    m_wordWrap = value;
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

// Enter for a default button, Escape for a cancel button, reaching the
// window because the focused control did not take the key.
bool TFxButton::DialogKey(QKeyEvent *key)
{
    const bool enter = IsEnterKey(key->key());
    const bool escape = key->key() == Qt::Key_Escape;
    if (!((enter && m_default) || (escape && m_cancel)))
        return false;
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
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
bool TFxButton::DialogChar(QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    QChar ch;
    if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        ch = QChar(key->key());
    else if (!key->text().isEmpty())
        ch = key->text().at(0);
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

void TFxButton::WatchWindow()
{
    QWidget *w = window();
    if (w == this)
        w = nullptr;
    if (m_watchedWindow == w)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    if (w)
        w->installEventFilter(this);
}

bool TFxButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool taken = false;
        Dispatch([&] { taken = DialogKey(key) || DialogChar(key); });
        if (taken) {
            event->accept();
            return true;
        }
    }
    return TCustomControl::eventFilter(watched, event);
}

bool TFxButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (isEnabled() && Visible() && parentWidget() && parentWidget()->isVisible()) {
            m_cursorOnButton = true;
            m_hotTrackStep = 8;
            Repaint();
            if (OnMouseEnter)
                Dispatch([this] { OnMouseEnter(this); });
        }
        break;
    case QEvent::Leave:
        m_cursorOnButton = false;
        if (m_slowDecease) {
            if (m_fade && m_fade->Suspended())
                m_fade->Resume();
        } else {
            m_hotTrackStep = 0;
            Repaint();
        }
        if (isEnabled() && Visible() && parentWidget() && parentWidget()->isVisible() && OnMouseExit)
            Dispatch([this] { OnMouseExit(this); });
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const bool result = QWidget::event(event);
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && isEnabled()) {
            m_down = true;
            if (focusPolicy() != Qt::NoFocus)
                setFocus(Qt::MouseFocusReason);
            Repaint();
        }
        return result;
    }
    case QEvent::MouseButtonRelease: {
        const bool result = QWidget::event(event);
        QPointer<TFxButton> self(this);
        if (m_down)
            Click();
        if (self) {
            m_down = false;
            Repaint();
        }
        return result;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsPressKey(key->key()) && isEnabled()) {
            m_down = true;
            m_keyDown = true;
            Repaint();
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsPressKey(key->key())) {
            // Only a key that went down here clicks: Enter that closed a
            // message box must not click the button behind it again.
            if (!key->isAutoRepeat() && m_keyDown) {
                m_keyDown = false;
                QPointer<TFxButton> self(this);
                Click();
                if (self)
                    Repaint();
            }
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::Shortcut:
        if (static_cast<QShortcutEvent *>(event)->shortcutId() == m_shortcutId && CanAct()) {
            m_down = true;
            Click();
        }
        return true;
    case QEvent::FocusIn:
        Repaint();
        break;
    case QEvent::FocusOut:
        // A key held while the focus moves away clicks nothing.
        if (m_keyDown) {
            m_keyDown = false;
            m_down = false;
        }
        Repaint();
        break;
    case QEvent::EnabledChange:
        m_down = false;
        m_keyDown = false;
        Repaint();
        break;
    case QEvent::Show:
    case QEvent::ParentChange:
        WatchWindow();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
