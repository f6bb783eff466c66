#pragma once
// The search bar under a grid (TSearchPanel) and its text box (TRetEdit).
//
// The bar holds a close button, the text box, find-next, find-previous and
// highlight buttons and a match-case box, laid out left to right (mirrored
// for right-to-left reading), on a flat colour or a 32-band vertical
// gradient with a line in the grid's line colour along its top. It only
// forwards: the grid binds its events to its search handlers. The grid
// owns it (a child of the grid's widget, kept along its bottom edge); it is
// 0 pixels high until the grid's SearchFooter shows it.

#include "grid/core/ExtCheckBox.h"
#include "grid/core/ExtGridButton.h"

#include "platform/controls/CustomControl.h"
#include "platform/controls/MaskEdit.h"

#include <QString>

namespace grid {

class TExtStringGrid;

// A one-line text box that hands Return to OnReturn and Ctrl+Return to
// OnCtrlReturn, and keeps carriage return and line feed characters out of
// its text (OnKeyPress still sees them). An edit on the input dispatcher:
// it claims Enter, so Return reaches it before the window's default button.
class TRetEdit : public platform::TCustomMaskEdit {
public:
    explicit TRetEdit(QWidget *parent = nullptr) : platform::TCustomMaskEdit(parent) {}

    platform::TNotifyEvent OnReturn;
    platform::TNotifyEvent OnCtrlReturn;

protected:
    platform::TWantedKeys WantedKeys() const override { return platform::TWantedKeys{platform::wkEnter}; }
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void KeyPress(QChar &key) override;
};

// Where each control of the bar goes (left, top, width, height).
struct TSearchPanelLayout {
    platform::TRect Edit, Forward, Backward, Close, Highlight, MatchCase;
};
// The layout of a bar Width pixels wide; right to left mirrors each left
// edge (new left = width - control width - left).
TSearchPanelLayout LayoutSearchPanel(int width, bool highlightVisible, bool rightToLeft, int editHeight);

class TSearchPanel : public platform::TCustomControl {
public:
    // Owner: the grid (the bar's parent widget).
    explicit TSearchPanel(TExtStringGrid *grid);

    TExtStringGrid *Grid() const { return m_grid; }
    TRetEdit *EditControl() const { return m_edit; }
    TExtGridButton *ForwardButton() const { return m_forward; }
    TExtGridButton *BackwardButton() const { return m_backward; }
    TExtGridButton *ExitButton() const { return m_exit; }
    TExtGridButton *HiliteButton() const { return m_hilite; }
    TExtCheckBox *MatchCase() const { return m_matchCase; }

    // The gradient's end colour: clNone paints the bar flat in Color.
    platform::TColor ColorTo() const { return m_colorTo; }
    void SetColorTo(platform::TColor value);
    void SetColor(platform::TColor value) override;

    // Captions and hints: each goes onto its control too (an empty hint
    // shows none).
    QString FindNextCaption() const { return m_forward->Caption(); }
    void SetFindNextCaption(const QString &value);
    QString FindPrevCaption() const { return m_backward->Caption(); }
    void SetFindPrevCaption(const QString &value);
    QString HighLightCaption() const { return m_hilite->Caption(); }
    void SetHighLightCaption(const QString &value);
    QString MatchCaseCaption() const { return m_matchCase->Caption(); }
    void SetMatchCaseCaption(const QString &value);
    void SetHintClose(const QString &value) { SetHint(m_exit, value); }
    void SetHintFindNext(const QString &value) { SetHint(m_forward, value); }
    void SetHintFindPrev(const QString &value) { SetHint(m_backward, value); }
    void SetHintHighlight(const QString &value) { SetHint(m_hilite, value); }

    bool RightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool value);
    // Places the controls (after a change of what is shown).
    void Relayout();

    platform::TNotifyEvent OnForwardClick;
    platform::TNotifyEvent OnBackwardClick;
    platform::TNotifyEvent OnEditChange;
    platform::TNotifyEvent OnExitClick;
    platform::TNotifyEvent OnHighlightClick;

protected:
    void Paint() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void SetHint(TExtGridButton *button, const QString &hint);
    void EditChanged();
    void Fire(const platform::TNotifyEvent &event)
    {
        if (event)
            event(this);
    }

    TExtStringGrid *m_grid;
    TRetEdit *m_edit;
    TExtGridButton *m_forward;
    TExtGridButton *m_backward;
    TExtGridButton *m_exit;
    TExtGridButton *m_hilite;
    TExtCheckBox *m_matchCase;
    platform::TColor m_colorTo = platform::clNone;
    bool m_rightToLeft = false;
};

// Registers the bar's glyphs ("ESGARDOWN", "ESGARDOWND", "ESGARUP",
// "ESGARUPD", "ESGCLOSE", "ESGCLOSEH", "ESGCLOSED", "ESGHI", "ESGHID") in
// the program's bitmaps, once.
void RegisterSearchPanelResources();

} // namespace grid
