#include "grid/editing/EditorFactory.h"

#include "grid/editing/ExtInplaceEdit.h"
#include "grid/editing/GridCombo.h"

namespace grid {

void TEditorFactory::Register(std::initializer_list<TEditorType> kinds, TEditorFamily family, TMaker make)
{
    for (TEditorType kind : kinds)
        m_entries[static_cast<size_t>(kind)] = TEntry{family, make};
}

TEditorFamily TEditorFactory::Family(TEditorType kind) const
{
    const auto index = static_cast<size_t>(kind);
    return index < m_entries.size() ? m_entries[index].Family : efNone;
}

QWidget *TEditorFactory::Create(TEditorType kind, TExtStringGrid &grid, TEditSession &session) const
{
    const auto index = static_cast<size_t>(kind);
    if (index >= m_entries.size() || !m_entries[index].Make)
        return nullptr;
    return m_entries[index].Make(grid, session);
}

const TEditorFactory &TEditorFactory::Standard()
{
    static const TEditorFactory factory = [] {
        TEditorFactory f;
        f.Register({edNormal, edNumeric, edPositiveNumeric, edFloat, edCapital, edMixedCase, edPassword, edLowerCase,
                    edUpperCase, edValidChars, edPositiveFloat},
                   efText, [](TExtStringGrid &grid, TEditSession &session) -> QWidget * {
                       return new TExtInplaceEdit(&grid, session);
                   });
        f.Register({edComboEdit, edComboList}, efCombo, [](TExtStringGrid &grid, TEditSession &session) -> QWidget * {
            return new TGridCombo(&grid, session);
        });
        return f;
    }();
    return factory;
}

} // namespace grid
