#pragma once
// The base of components that check and correct cell texts for a string
// grid (its CellChecker). It does nothing itself: a descendant overrides
// Correct and MarkError (and StartCheck and StopCheck around a range
// check). AutoCorrect and AutoMarkError take part in the validation of an
// edit; UseCorrect and UseMarkError in a check of cells on request;
// GotoCell moves the grid's current cell along a range check.

#include "grid/core/ExtGridCells.h"

#include "platform/core/Component.h"

namespace grid {

class TExtStringGridCheck : public platform::TComponent, public ICellChecker {
public:
    explicit TExtStringGridCheck(platform::TComponent *owner = nullptr) : TComponent(owner) {}

    QString MarkError(int col, int row, const QString &s) override;
    QString Correct(int col, int row, const QString &s) override;
    void StartCheck() override {}
    void StopCheck() override {}

    bool GotoCell() const override { return FGotoCell; }
    void SetGotoCell(bool value) { FGotoCell = value; }
    bool AutoCorrect() const override { return FAutoCorrect; }
    void SetAutoCorrect(bool value) { FAutoCorrect = value; }
    bool AutoMarkError() const override { return FAutoMarkError; }
    void SetAutoMarkError(bool value) { FAutoMarkError = value; }
    bool UseCorrect() const override { return FUseCorrect; }
    void SetUseCorrect(bool value) { FUseCorrect = value; }
    bool UseMarkError() const override { return FUseMarkError; }
    void SetUseMarkError(bool value) { FUseMarkError = value; }

private:
    bool FGotoCell = false;
    bool FAutoCorrect = false;
    bool FAutoMarkError = false;
    bool FUseCorrect = false;
    bool FUseMarkError = false;
};

} // namespace grid
