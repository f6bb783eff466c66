/*
 * Maps editor kinds to families and families to makers. Register fills both tables, Family
 * resolves a kind only when its family has a maker, and Create goes from kind to family to a new
 * control. Standard builds one shared factory on first use with the text and combo kinds, then the
 * special editors.
 */
#include "grid/editing/EditorFactory.h"

#include "grid/editing/EditorAccessors.h"
#include "grid/editing/ExtInplaceEdit.h"
#include "grid/editing/GridCombo.h"

namespace grid {

void TEditorFactory::Register(std::initializer_list<TEditorType> kinds, TEditorFamily family, TMaker make)
{
    // A later registration of a kind overwrites its family.
    for (TEditorType kind : kinds)
        m_families[static_cast<size_t>(kind)] = family;
    if (family < efFamilyCount)
        m_makers[family] = std::move(make);
}

TEditorFamily TEditorFactory::Family(TEditorType kind) const
{
    const auto index = static_cast<size_t>(kind);
    // Kinds beyond the table have no editor.
    if (index >= m_families.size())
        return efNone;
    const TEditorFamily family = m_families[index];
    // A kind whose family has an empty maker counts as having no editor.
    return family < efFamilyCount && m_makers[family] ? family : efNone;
}

QWidget *TEditorFactory::Create(TEditorType kind, TExtStringGrid &grid, TEditSession &session) const
{
    return CreateFamily(Family(kind), grid, session);
}

QWidget *TEditorFactory::CreateFamily(TEditorFamily family, TExtStringGrid &grid, TEditSession &session) const
{
    if (family == efNone || family >= efFamilyCount || !m_makers[family])
        return nullptr;
    return m_makers[family](grid, session);
}

const TEditorFactory &TEditorFactory::Standard()
{
    // A function-local static is built once, on first call.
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
        // Registered last, so these replace any earlier mapping of the same kinds.
        RegisterSpecialEditors(f);
        return f;
    }();
    return factory;
}

} // namespace grid
