#pragma once
// Settings groups of the string grid read by its data operations: HTML
// export (THTMLSettings), column sizing and its saved widths (TColumnSize)
// and sizing while typing (TSizeWhileTyping). Plain persistent objects,
// created by the grid and freed with it; the print settings, which hold
// fonts, live with the widget.

#include "grid/core/BehaviourSettings.h"
#include "grid/core/GridLists.h"

#include "platform/core/Persistent.h"
#include "platform/core/Property.h"

#include <QString>

#include <functional>
#include <memory>

namespace grid {

class THTMLSettings : public platform::TPersistent {
public:
    THTMLSettings();
    ~THTMLSettings() override;

    // Copies every property but ColWidths and ExportImages, and only from
    // another THTMLSettings.
    void Assign(const platform::TPersistent *source) override;

    // Owned; empty at start.
    TIntList *ColWidths() const { return m_colWidths.get(); }

    PLATFORM_PROPERTY(bool, AutoPreview) = false;
    PLATFORM_PROPERTY(bool, ConvertSpecialChars) = false;
    PLATFORM_PROPERTY(bool, NonBreakingText) = false;
    PLATFORM_PROPERTY(bool, SaveColor) = true;
    PLATFORM_PROPERTY(bool, SaveFonts) = true;
    PLATFORM_PROPERTY(QString, FooterFile);
    PLATFORM_PROPERTY(QString, HeaderFile);
    PLATFORM_PROPERTY(QString, TableStyle);
    PLATFORM_PROPERTY(QString, PrefixTag);
    PLATFORM_PROPERTY(QString, SuffixTag);
    PLATFORM_PROPERTY(QString, Summary);
    PLATFORM_PROPERTY(int, BorderSize) = 1;
    PLATFORM_PROPERTY(int, CellSpacing) = 0;
    PLATFORM_PROPERTY(int, CellPadding) = 0;
    PLATFORM_PROPERTY(int, Width) = 100;
    PLATFORM_PROPERTY(bool, XHTML) = false;
    PLATFORM_PROPERTY(bool, ExportImages) = true;

private:
    std::unique_ptr<TIntList> m_colWidths;
};

enum TColumnSizeLocation { clRegistry, clIniFile };
enum TAutoSizeRows { arAll, arNormal, arFixed };

// Column stretching and the saved column widths. Writing Stretch asks the
// owner to stretch at once (OnStretchChange); the rest are plain stores.
class TColumnSize : public platform::TPersistent {
public:
    explicit TColumnSize(platform::TObject *owner = nullptr) : m_owner(owner) {}

    platform::TObject *Owner() const { return m_owner; }

    // Copies every property (not the owner), only from another TColumnSize.
    void Assign(const platform::TPersistent *source) override;

    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);

    PLATFORM_PROPERTY(bool, Save) = false;
    PLATFORM_PROPERTY(QString, Key);
    PLATFORM_PROPERTY(QString, Section);
    // -1: the last column.
    PLATFORM_PROPERTY(int, StretchColumn) = -1;
    PLATFORM_PROPERTY(bool, SynchWithGrid) = false;
    PLATFORM_PROPERTY(bool, SynchNormalCellsOnly) = false;
    PLATFORM_PROPERTY(TColumnSizeLocation, Location) = clRegistry;
    PLATFORM_PROPERTY(TAutoSizeRows, Rows) = arAll;

public:
    // Fired after every write of Stretch; the grid stretches its column
    // when it has a parent.
    platform::TNotifyEvent OnStretchChange;

private:
    platform::TObject *m_owner;
    bool FStretch = false;
};

// Grow the current cell's row or column while typing. No copy of its own:
// Assign raises the persistent object's "Cannot assign" error.
class TSizeWhileTyping : public platform::TPersistent {
public:
    PLATFORM_PROPERTY(bool, Height) = false;
    PLATFORM_PROPERTY(bool, Width) = false;
};

} // namespace grid
