/*
 * Implements the strip-side interface over an options set, a look-and-feel and a tab list that it
 * owns, answering each query with fixed or stored values so tab lists can be tested without a
 * widget. Every change the list reports is appended to Log and every activation query to
 * ChangingLog. AllowActivation decides the answer to that query, and State is handed back as the
 * component state. The options and look-and-feel get their defaults before any test code runs.
 */
#pragma once
// A stand-in tab strip that records every change reported to it.

#include "controls/tabs/SleekTabsClasses.h"
#include "controls/tabs/SleekTabsLookAndFeel.h"
#include "controls/tabs/SleekTabsOptions.h"
#include "controls/tabs/SleekTabsSettings.h"
#include "tests/support/QtPrinters.h"

#include <QMetaEnum>
#include <QStringList>

#include <memory>
#include <ostream>

class SpyStrip : public platform::TPersistent, public sleektabs::ISleekTabs {
public:
    // The members are built in declaration order, so Options and LookAndFeel already exist when
    // the tab list is created with this strip as its owner and may ask for them.
    SpyStrip()
        : Options(std::make_unique<sleektabs::TOptions>(this)),
          LookAndFeel(std::make_unique<sleektabs::TSleekTabsLookAndFeel>(this)),
          Tabs(std::make_unique<sleektabs::TSleekTabsList>(this))
    {
        sleektabs::SetDefaultOptions(*Options);
        sleektabs::SetDefaultLookAndFeel(*LookAndFeel);
        // Clears whatever was reported while the defaults were applied, so Log holds only reports
        // made after construction.
        Log.clear();
    }

    // "<change> <caption or ->" per report.
    QStringList Log;
    // Read by DoOnActiveTabChanging as the answer to every activation query; set it to false to
    // refuse.
    bool AllowActivation = true;
    // One "old -> new" entry per activation query, with "-" when there was no active tab.
    QStringList ChangingLog;
    // Handed back unchanged by GetComponentState, so a test can put the list in a given component
    // state.
    sleektabs::TComponentState State;

    std::unique_ptr<sleektabs::TOptions> Options;
    std::unique_ptr<sleektabs::TSleekTabsLookAndFeel> LookAndFeel;
    std::unique_ptr<sleektabs::TSleekTabsList> Tabs;

    sleektabs::TSleekTab *AddTab(const QString &caption)
    {
        sleektabs::TSleekTab *tab = Tabs->Add();
        tab->SetCaption(caption);
        return tab;
    }

    static QString Name(sleektabs::TTabChangeType type)
    {
        return QString::fromLatin1(QMetaEnum::fromType<sleektabs::TTabChangeType>().valueToKey(type));
    }

    // Counts the unbroken run of pinned tabs from index 0: pinned, pinned, unpinned, pinned gives
    // 1, while a first unpinned tab or an empty list gives -1.
    int GetLastPinnedIndex() override
    {
        int last = -1;
        while (last + 1 < Tabs->Count() && Tabs->GetItem(last + 1)->Pinned())
            ++last;
        return last;
    }
    // Tests Tabs first so the call yields null when no list is held.
    sleektabs::TSleekTab *GetActiveTab() override { return Tabs ? Tabs->ActiveTab() : nullptr; }
    sleektabs::ISleekTabPolygonsPtr GetPreviousTabPolygons(int) override { return nullptr; }
    void DoOnBeforeDrawItem(QPainter *, const sleektabs::TRect &, sleektabs::TSleekTabItemType, int, bool &) override {}
    void DoOnAfterDrawItem(QPainter *, const sleektabs::TRect &, sleektabs::TSleekTabItemType, int) override {}
    void DoOnGetControlPolygons(const sleektabs::TRect &, sleektabs::TSleekTabItemType, sleektabs::TTabOrientation,
                                sleektabs::ISleekTabPolygonsPtr &) override
    {
    }
    void DoOnDebugLog(const QString &, const QVariantList &) override {}
    void DoOnActiveTabChanging(sleektabs::TSleekTab *oldTab, sleektabs::TSleekTab *newTab, bool &allow) override
    {
        ChangingLog << QStringLiteral("%1 -> %2").arg(oldTab ? oldTab->Caption() : QStringLiteral("-"),
                                                      newTab->Caption());
        allow = AllowActivation;
    }
    void DoOnChange(sleektabs::TSleekTab *tab, sleektabs::TTabChangeType type) override
    {
        Log << Name(type) + QLatin1Char(' ') + (tab ? tab->Caption() : QStringLiteral("-"));
    }
    sleektabs::TRect ScrollRect(int l, int t, int r, int b) override { return sleektabs::Rect(l, t, r, b); }
    // Identity mappings: this strip never scrolls and always lays out left to right, so no
    // rectangle is shifted or mirrored.
    sleektabs::TRect ScrollRect(const sleektabs::TRect &r) override { return r; }
    sleektabs::TRect BidiRect(const sleektabs::TRect &r) override { return r; }
    sleektabs::TBiDiMode GetBiDiMode() override { return sleektabs::bdLeftToRight; }
    void Invalidate() override {}
    sleektabs::TComponentState GetComponentState() override { return State; }
    bool IsDragging() override { return false; }
    sleektabs::TSleekTabsLookAndFeel *GetLookAndFeel() override { return LookAndFeel.get(); }
    sleektabs::TOptions *GetOptions() override { return Options.get(); }
    platform::TCustomImageList *GetImages() override { return nullptr; }
    platform::TCustomImageList *GetImagesOverlay() override { return nullptr; }
    platform::TCustomImageList *GetImagesSpinnerDownload() override { return nullptr; }
    platform::TCustomImageList *GetImagesSpinnerUpload() override { return nullptr; }
};
