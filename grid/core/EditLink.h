#pragma once
// Edit links (TEditLink): a program's own control as the editor of the
// grid's edCustom cells.
//
// A program derives from TEditLink, makes its control in CreateEditor (a
// child of the parent it is given), frees it in DestroyEditor (with
// deleteLater: the grid may end the edit from the control's own key or
// focus handlers), returns it
// from GetEditControl, converts the cell's text in SetEditorValue and
// GetEditorValue, and binds the control's key-down to EditKeyDown and its
// leaving the focus to EditExit. It hands the link to the grid's EditLink
// (or a column's, which the column grid hands on when a cell of the column
// is edited); the grid then drives it: create, place, show, colour, load,
// focus, and later read back and hide.
//
// The control sits in the cell (esInplace) or in a popup (esPopup): a
// frameless, stay-on-top tool window over the grid's window, placed at the
// cell's top-left corner on the screen (PopupLeft, PopupTop -1) or at
// (PopupLeft, PopupTop), PopupWidth x PopupHeight (the cell's width with
// AutoPopupWidth). Each link owns its popup: made on its first popup edit,
// kept, and freed with the link; deactivating it runs FormExit.
//
// Keys: a leaving key (Tab, Enter, Escape, the page keys, Home, End, the
// arrows, anything with Alt) closes the editor, writes its value and lets
// the grid move, unless the link's Want flag for it keeps it in the
// control. With goTabs in the grid's options, the in-place control's Tab
// and arrows come to EditKeyDown before anything else sees them.
//
// The declarations live with the grid core (the column grid keeps links);
// the definitions with the editing library (grid/editing/EditLink.cpp).

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

#include <QPointer>
#include <QString>

class QWidget;
class QObject;

namespace grid {

class TExtStringGrid;
class TEditLinkPopup;

enum TEditStyle { esInplace, esPopup };

class TEditLink : public platform::TComponent {
public:
    explicit TEditLink(platform::TComponent *owner = nullptr);
    ~TEditLink() override;

    // The grid that last showed the link, and the cell (real column, row).
    TExtStringGrid *Grid() const { return m_grid; }
    platform::TPoint EditCell() const { return m_editCell; }

    TEditStyle EditStyle() const { return m_editStyle; }
    void SetEditStyle(TEditStyle value) { m_editStyle = value; }
    int PopupWidth() const { return m_popupWidth; }
    void SetPopupWidth(int value) { m_popupWidth = value; }
    int PopupHeight() const { return m_popupHeight; }
    void SetPopupHeight(int value) { m_popupHeight = value; }
    bool AutoPopupWidth() const { return m_autoPopupWidth; }
    void SetAutoPopupWidth(bool value) { m_autoPopupWidth = value; }
    // Screen coordinates; -1 in either places the popup at the cell.
    int PopupLeft() const { return m_popupLeft; }
    void SetPopupLeft(int value) { m_popupLeft = value; }
    int PopupTop() const { return m_popupTop; }
    void SetPopupTop(int value) { m_popupTop = value; }

    bool WantKeyLeftRight() const { return m_wantLeftRight; }
    void SetWantKeyLeftRight(bool value) { m_wantLeftRight = value; }
    bool WantKeyUpDown() const { return m_wantUpDown; }
    void SetWantKeyUpDown(bool value) { m_wantUpDown = value; }
    bool WantKeyHomeEnd() const { return m_wantHomeEnd; }
    void SetWantKeyHomeEnd(bool value) { m_wantHomeEnd = value; }
    bool WantKeyPriorNext() const { return m_wantPriorNext; }
    void SetWantKeyPriorNext(bool value) { m_wantPriorNext = value; }
    bool WantKeyReturn() const { return m_wantReturn; }
    void SetWantKeyReturn(bool value) { m_wantReturn = value; }
    bool WantKeyEscape() const { return m_wantEscape; }
    void SetWantKeyEscape(bool value) { m_wantEscape = value; }
    bool WantTabs() const { return m_wantTabs; }
    void SetWantTabs(bool value) { m_wantTabs = value; }
    // For the control's own use; the grid does not read it.
    bool WantReturns() const { return m_wantReturns; }
    void SetWantReturns(bool value) { m_wantReturns = value; }
    int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }

    // ---- what a descendant supplies (the base does nothing, has no
    // control and answers an empty value)
    virtual void EditKeyDown(platform::TObject *sender, quint16 &key, platform::TShiftState shift);
    virtual QWidget *GetEditControl();
    virtual void CreateEditor(QWidget *parent);
    virtual void DestroyEditor();
    virtual void SetFocus(bool value);
    // Moves the control to the rectangle, less the grid's line width.
    virtual void SetRect(const platform::TRect &r);
    virtual void SetVisible(bool value);
    virtual void SetProperties();
    virtual void SetCellProps(platform::TColor color, const platform::TFont &font);
    virtual QString GetEditorValue();
    virtual void SetEditorValue(const QString &s);

    // ---- the grid's side
    // The control's key hook taken off again; the control hidden.
    void RestoreWinProc();
    // The current cell's text, and a write of it through the grid.
    QString GetCellValue();
    void SetCellValue(const QString &s);
    // The popup for esPopup, else the grid.
    QWidget *GetParent();
    // Writes the value, closes the grid's edit, unhooks the control.
    void HideEditor();
    // The control left the focus: HideEditor; a popup also frees the
    // control and hides.
    void EditExit(platform::TObject *sender);
    // The popup was deactivated.
    void FormExit(platform::TObject *sender);
    // The popup (null until the first popup edit).
    QWidget *PopupForm() const;

    // Used by the grid's dispatch as it shows the link.
    void BeginShow(TExtStringGrid *grid, platform::TPoint cell);
    // Made once, kept; placed and shown at the screen point.
    QWidget *PreparePopup(const platform::TPoint &screenTopLeft);

protected:
    void Notification(platform::TComponent *component, platform::TOperation operation) override;

private:
    friend class TEditLinkKeyHook;
    // The grid takes the focus while the link itself ends the edit.
    void ForcedGridFocus();
    bool IsLeavingKey(quint16 key, platform::TShiftState shift) const;

    TExtStringGrid *m_grid = nullptr;
    platform::TPoint m_editCell{-1, -1};
    TEditStyle m_editStyle = esInplace;
    int m_popupWidth = 0;
    int m_popupHeight = 0;
    bool m_autoPopupWidth = false;
    int m_popupLeft = -1;
    int m_popupTop = -1;
    bool m_wantLeftRight = false;
    bool m_wantUpDown = false;
    bool m_wantHomeEnd = false;
    bool m_wantPriorNext = false;
    bool m_wantReturn = false;
    bool m_wantEscape = false;
    bool m_wantTabs = false;
    bool m_wantReturns = false;
    int m_tag = 0;
    bool m_forcedExit = false;
    bool m_subClassed = false;
    bool m_exiting = false;
    QPointer<QWidget> m_popup;
    QPointer<QObject> m_keyHook;
};

} // namespace grid
