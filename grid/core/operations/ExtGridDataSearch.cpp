// The string grid's search bar: creating it, applying the SearchFooter
// settings to it, and the handlers its text box and buttons run.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/satellite/SearchPanel.h"

#include "platform/controls/CustomControl.h"

namespace grid {

using platform::TPoint;

namespace {

// The height in pixels of the bar when shown; when hidden the bar gets height 0.
constexpr int kSearchBarHeight = 32;

void SetEditColor(TRetEdit *edit, platform::TColor color)
{
    // The box repaints through its palette: no resize is needed.
    edit->SetColor(color);
}

} // namespace

// Creates the bar with the grid as its parent and routes each control's event to the grid's
// SearchFooter handler. It then applies the current settings at once.
void TExtStringGrid::CreateSearchPanel()
{
    m_searchPanel = new TSearchPanel(this);
    // Every change to the box text runs the type-ahead search.
    m_searchPanel->OnEditChange = [this](platform::TObject *) { SearchFooterEditChange(); };
    m_searchPanel->OnForwardClick = [this](platform::TObject *) { SearchFooterFindNext(); };
    m_searchPanel->OnBackwardClick = [this](platform::TObject *) { SearchFooterFindPrevious(); };
    m_searchPanel->OnExitClick = [this](platform::TObject *) { SearchFooterClose(); };
    m_searchPanel->OnHighlightClick = [this](platform::TObject *) { SearchFooterHighlight(); };
    UpdateSearchFooter();
}

void TExtStringGrid::UpdateSearchFooter()
{
    // Does nothing before the bar exists or while loading; a call made after loading applies
    // everything.
    if (!m_searchPanel || LoadingState())
        return;
    TSearchFooter &sf = m_searchFooter;
    TSearchPanel &bar = *m_searchPanel;
    const bool wasShown = !bar.isHidden();
    // Clears the highlights when the bar is being hidden while Highlight was down, and on every
    // call when AlwaysHighLight is set.
    if ((bar.HiliteButton()->Down() && wasShown && !sf.Visible()) || sf.AlwaysHighLight())
        Model().UnHilightInGrid(false);
    bar.SetColor(sf.Color());
    bar.SetColorTo(sf.ColorTo());
    bar.SetFindNextCaption(sf.FindNextCaption());
    bar.SetFindPrevCaption(sf.FindPrevCaption());
    bar.SetHighLightCaption(sf.HighLightCaption());
    bar.SetMatchCaseCaption(sf.MatchCaseCaption());
    bar.SetHintClose(sf.HintClose());
    bar.SetHintFindNext(sf.HintFindNext());
    bar.SetHintFindPrev(sf.HintFindPrev());
    bar.SetHintHighlight(sf.HintHighlight());
    bar.SetFont(Font());
    // Styles the forward, backward and highlight buttons; the exit button only has its visibility
    // set, below.
    for (TExtGridButton *b : {bar.ForwardButton(), bar.BackwardButton(), bar.HiliteButton()}) {
        b->SetFont(Font());
        // Auto theme adapt wins over the control style: the button becomes flat and
        // theme-adapting, and the switch is skipped.
        if (FAutoThemeAdapt) {
            b->SetAutoThemeAdapt(true);
            b->SetFlat(true);
            continue;
        }
        switch (m_controlLook.ControlStyle()) {
        // csFlat leaves the XP-style setting as it was.
        case csFlat: b->SetFlat(true); break;
        case csWinXP:
        case csTheme:
            b->SetAutoXPStyle(true);
            b->SetFlat(false);
            break;
        case csClassic:
            b->SetAutoXPStyle(false);
            b->SetFlat(false);
            break;
        default: break;
        }
    }
    bar.MatchCase()->SetFont(Font());
    bar.HiliteButton()->setVisible(sf.ShowHighLight());
    bar.ExitButton()->setVisible(sf.ShowClose());
    bar.MatchCase()->setVisible(sf.ShowMatchCase());
    bar.MatchCase()->SetTransparent(true);
    bar.BackwardButton()->setVisible(sf.ShowFindPrev());
    bar.ForwardButton()->setVisible(sf.ShowFindNext());
    bar.SetRightToLeft(UseRightToLeftAlignment());
    // Anchors the bar to the bottom of the contents rectangle. For example, if the bottom is 299,
    // the top is 299 + 1 − 32 = 268, so the bar covers rows 268 to 299.
    const QRect area = contentsRect();
    if (sf.Visible()) {
        bar.setGeometry(area.left(), area.bottom() + 1 - kSearchBarHeight, area.width(), kSearchBarHeight);
        bar.show();
        bar.raise();
    } else {
        // When hidden, the bar has zero height just below the contents rectangle.
        bar.setGeometry(area.left(), area.bottom() + 1, area.width(), 0);
        bar.hide();
    }
    // The cells stay clear of the bar and of the footer strip above it.
    LayoutSatellites();
    bar.Relayout();
}

// Adds options to those passed in, based on the bar's controls and the footer settings; it never
// removes any.
TFindParams TExtStringGrid::SearchFooterParams(TFindParams params)
{
    const TSearchFooter &sf = m_searchFooter;
    // With Highlight down, cell markup is ignored when comparing, as the highlighting is.
    if (m_searchPanel->HiliteButton()->Down())
        params.Include(fnIgnoreHTMLTags);
    if (m_searchPanel->MatchCase()->Checked())
        params.Include(fnMatchCase);
    if (sf.SearchActiveColumnOnly())
        params.Include(fnFindInCurrentCol);
    if (sf.SearchMatchStart())
        params.Include(fnMatchStart);
    // A preset column counts only within 0 to ColCount − 1. As a side effect it sets FindCol,
    // which the scan reads. The value −1 searches every column.
    if (sf.SearchColumn() >= 0 && sf.SearchColumn() < ColCount()) {
        FindCol = sf.SearchColumn();
        params.Include(fnFindInPresetCol);
    }
    return params;
}

// The handler can veto the default search. With AutoSearch off, typing searches nothing.
void TExtStringGrid::SearchFooterEditChange()
{
    const QString text = m_searchPanel->EditControl()->Text();
    bool defaultSearch = true;
    if (OnSearchEditChange)
        OnSearchEditChange(this, text, defaultSearch);
    if (!defaultSearch || !m_searchFooter.AutoSearch())
        return;
    TSearchFooter &sf = m_searchFooter;
    // Starts from fnAutoGoto so that the hit becomes the current cell.
    TFindParams params = SearchFooterParams({fnAutoGoto});
    if (sf.SearchFixedCells())
        params.Include(fnIncludeFixed);
    if (sf.SearchHiddenRows())
        params.Include(fnIncludeHiddenRows);
    if (sf.SearchDirection() == sdLeftRight)
        params.Include(fnDirectionLeftRight);
    FFindParams = params;
    const bool highlighting = m_searchPanel->HiliteButton()->Down() || sf.AlwaysHighLight();
    // Old highlights are cleared before each new text, in one column only when SearchColumn is
    // set.
    if (highlighting) {
        if (sf.SearchColumn() == -1)
            Model().UnHilightInGrid(false);
        else
            Model().UnHilightInCol(false, sf.SearchColumn());
    }
    TRetEdit *edit = m_searchPanel->EditControl();
    // Empty text resets the box colour and searches nothing; any highlights cleared above stay
    // cleared.
    if (text.isEmpty()) {
        SetEditColor(edit, platform::clWindow);
        return;
    }
    // Each change searches again from (-1, -1), that is, from the start, not from the last hit.
    SearchCell = Find(TPoint(-1, -1), text, params);
    // The action is reported before the box is coloured, with −1 coordinates on a miss.
    SearchFooterAction(text, SearchCell.X, SearchCell.Y, saFindFirst);
    if (SearchCell.X < 0) {
        SetEditColor(edit, platform::clRed);
        return;
    }
    SetEditColor(edit, platform::clWindow);
    ScrollInView(SearchCell.X, SearchCell.Y);
    if (highlighting) {
        const bool doCase = m_searchPanel->MatchCase()->Checked();
        if (sf.SearchColumn() == -1)
            Model().HilightInGrid(false, doCase, text);
        else
            Model().HilightInCol(false, doCase, sf.SearchColumn(), text);
    }
}

namespace {

enum TStep { stNext, stPrevious };

// Find next or previous from the bar: the options of the bar's settings
// and controls, the hit made current and scrolled into view.
void SearchFooterStep(TExtStringGrid &grid, TSearchPanel &bar, TSearchFooter &sf, TStep step,
                             const std::function<TFindParams(TFindParams)> &withFooter)
{
    // Without AutoSearch, changed text restarts the search from (-1, -1). For example, searching
    // "ab" after "a" starts again from the top; LastSearch is tracked only in this case.
    const QString text = bar.EditControl()->Text();
    if (!sf.AutoSearch()) {
        if (text != sf.LastSearch())
            grid.SearchCell = TPoint(-1, -1);
        sf.SetLastSearch(text);
    }
    // Previous adds fnBackward; the left-to-right direction is applied only to Next.
    TFindParams params = withFooter(step == stNext ? TFindParams{fnAutoGoto} : TFindParams{fnAutoGoto, fnBackward});
    if (step == stNext && sf.SearchDirection() == sdLeftRight)
        params.Include(fnDirectionLeftRight);
    grid.SearchCell = grid.Find(grid.SearchCell, text, params);
    const TPoint hit = grid.SearchCell;
    // Next scrolls the hit into view before the top-row adjustment, while Previous scrolls after
    // it.
    if (step == stNext && hit.X >= 0)
        grid.ScrollInView(hit.X, hit.Y);
    // Keeps the current row clear of the bottom edge. For example, with TopRow 1, 20 visible rows
    // and no footer, any row above 1 + 20 + 1 − 3 = 19 moves TopRow to 3, provided RowCount is
    // above 20 plus the fixed rows.
    const int footer = grid.FloatingFooter().Visible() ? 1 : 0;
    if (grid.Row() > grid.TopRow() + grid.VisibleRowCount() + (1 - footer) - 3 &&
        grid.RowCount() > grid.VisibleRowCount() + grid.FixedRows() + footer)
        grid.SetTopRow(grid.TopRow() + 2);
    if (step == stPrevious && hit.X >= 0)
        grid.ScrollInView(hit.X, hit.Y);
    // Reports the step with the hit, or with −1 on a miss, and then repaints the bar.
    grid.SearchFooterAction(text, hit.X, hit.Y, step == stNext ? saFindNext : saFindPrevious);
    bar.update();
}

} // namespace

void TExtStringGrid::SearchFooterFindNext()
{
    // The lambda lets the free helper reach the member SearchFooterParams.
    SearchFooterStep(*this, *m_searchPanel, m_searchFooter, stNext,
                     [this](TFindParams p) { return SearchFooterParams(p); });
}

void TExtStringGrid::SearchFooterFindPrevious()
{
    SearchFooterStep(*this, *m_searchPanel, m_searchFooter, stPrevious,
                     [this](TFindParams p) { return SearchFooterParams(p); });
}

// Lays highlights with the current text and case when the button is down, and clears them
// otherwise, in one column when SearchColumn is set.
void TExtStringGrid::SearchFooterHighlight()
{
    const TSearchFooter &sf = m_searchFooter;
    const QString text = m_searchPanel->EditControl()->Text();
    const bool doCase = m_searchPanel->MatchCase()->Checked();
    if (m_searchPanel->HiliteButton()->Down()) {
        if (sf.SearchColumn() == -1)
            Model().HilightInGrid(false, doCase, text);
        else
            Model().HilightInCol(false, doCase, sf.SearchColumn(), text);
    } else {
        if (sf.SearchColumn() == -1)
            Model().UnHilightInGrid(false);
        else
            Model().UnHilightInCol(false, sf.SearchColumn());
    }
    // Repaints the grid so the highlight changes show.
    Invalidate();
}

void TExtStringGrid::SearchFooterClose()
{
    // The handler runs before the bar's Visible setting is turned off.
    if (OnSearchFooterClose)
        OnSearchFooterClose(this);
    m_searchFooter.SetVisible(false);
}

// Checks the accelerators in order: forward, backward, then highlight. Hidden or disabled buttons
// are skipped, and true means the key was used.
bool TExtStringGrid::SearchFooterDialogChar(QChar ch)
{
    if (!m_searchFooter.Visible() || !m_searchPanel)
        return false;
    auto usable = [ch](TExtGridButton *b) {
        return !b->isHidden() && b->isEnabled() && platform::IsAccel(ch, b->Caption());
    };
    if (usable(m_searchPanel->ForwardButton())) {
        SearchFooterFindNext();
        return true;
    }
    if (usable(m_searchPanel->BackwardButton())) {
        SearchFooterFindPrevious();
        return true;
    }
    if (usable(m_searchPanel->HiliteButton())) {
        SearchFooterHighlight();
        return true;
    }
    return false;
}

bool TExtStringGrid::DialogChar(QChar ch, platform::TShiftState shift)
{
    // The search bar gets the key before the base grid does.
    if (SearchFooterDialogChar(ch))
        return true;
    return TBaseGrid::DialogChar(ch, shift);
}

void TExtStringGrid::FocusSearchFooter()
{
    // Focus moves only when the bar is shown and its text box exists.
    if (SearchFooter().Visible() && m_searchPanel && m_searchPanel->EditControl())
        m_searchPanel->EditControl()->setFocus(Qt::OtherFocusReason);
}

} // namespace grid
