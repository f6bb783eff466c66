#pragma once
// The strip's defaults for its option and look-and-feel trees, and the
// settings text in which the trees are saved, loaded and turned into program
// lines.
//
// The text is the component-stream format of a nameless wrapper component
// whose one property (Options or LookAndFeel) refers to the tree; the wrapper
// does not own the tree. Loading writes each property line through the
// property's writer (so reporting writers report once per line); properties
// missing from the text keep their values. The strip brackets loading in its
// BeginUpdate/EndUpdate.

#include "controls/tabs/SleekTabsLookAndFeel.h"
#include "controls/tabs/SleekTabsOptions.h"

#include <QObject>
#include <QString>

class QIODevice;

namespace sleektabs {

class TTabsOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TOptions *Options READ Options)
public:
    explicit TTabsOptions(TOptions *options) : FOptions(options) {}
    TOptions *Options() const { return FOptions; }

private:
    TOptions *FOptions;
};

class TTabsLookAndFeel : public QObject {
    Q_OBJECT
    Q_PROPERTY(sleektabs::TSleekTabsLookAndFeel *LookAndFeel READ LookAndFeel)
public:
    explicit TTabsLookAndFeel(TSleekTabsLookAndFeel *lookAndFeel) : FLookAndFeel(lookAndFeel) {}
    TSleekTabsLookAndFeel *LookAndFeel() const { return FLookAndFeel; }

private:
    TSleekTabsLookAndFeel *FLookAndFeel;
};

// Writes a new strip's values through the property writers.
void SetDefaultOptions(TOptions &options);
void SetDefaultLookAndFeel(TSleekTabsLookAndFeel &lookAndFeel);

// The tree as settings text ("object TTabsOptions" ... "end").
void SaveOptions(const TOptions &options, QIODevice &stream);
// Replaces the file atomically: a failed save leaves an older file intact.
// EInOutError 'Cannot create file "<name>". <reason>' when it cannot be written.
void SaveOptions(const TOptions &options, const QString &fileName);
// Parse errors: platform::EParserError; unknown properties and bad values:
// platform::EReadError (lines before the failing one keep their effect).
void LoadOptions(TOptions &options, QIODevice &stream);
// EInOutError 'Cannot open file "<name>". <reason>' when it cannot be opened.
void LoadOptions(TOptions &options, const QString &fileName);
// "SleekTabs1.<path> := <value>;" lines, each ending in CR LF.
QString OptionsToCode(const TOptions &options);

void SaveLookAndFeel(const TSleekTabsLookAndFeel &lookAndFeel, QIODevice &stream);
void SaveLookAndFeel(const TSleekTabsLookAndFeel &lookAndFeel, const QString &fileName);
void LoadLookAndFeel(TSleekTabsLookAndFeel &lookAndFeel, QIODevice &stream);
void LoadLookAndFeel(TSleekTabsLookAndFeel &lookAndFeel, const QString &fileName);
QString LookAndFeelToCode(const TSleekTabsLookAndFeel &lookAndFeel);

} // namespace sleektabs
