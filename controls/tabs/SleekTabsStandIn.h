#pragma once
// Stand-in for the tab strip: a plain strip of fixed-width tabs offering
// exactly what the configurator's window uses (tabs added, captions,
// Visible, Active, ActiveTab/ActiveTabIndex, OnActiveTabChanging with its
// Allow flag, OnActiveTabChanged). The animated strip replaces it; code
// using it does not change.
//
// Activation order: OnActiveTabChanging(old, new, Allow = true); when Allow
// stays true the old tab is deactivated, the new one activated, then
// OnActiveTabChanged(new). Deactivation is never asked. With
// ActivateNewTab a tab added to the strip becomes active the same way.

#include "platform/controls/Controls.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TSleekTabs;

class TSleekTab {
public:
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool Active() const { return m_active; }
    // True asks the strip (and may be refused); false deactivates.
    void SetActive(bool value);
    int Index() const;

private:
    friend class TSleekTabs;
    friend class TSleekTabsList;
    explicit TSleekTab(TSleekTabs *strip) : m_strip(strip) {}
    TSleekTabs *m_strip;
    QString m_caption;
    bool m_visible = true;
    bool m_active = false;
};

// The strip's ordered tabs; it owns them.
class TSleekTabsList {
public:
    explicit TSleekTabsList(TSleekTabs *strip) : m_strip(strip) {}

    TSleekTab *Add();
    int Count() const { return static_cast<int>(m_tabs.size()); }
    // nullptr for an index outside the list.
    TSleekTab *Items(int index) const;
    TSleekTab *operator[](int index) const { return Items(index); }
    TSleekTab *ActiveTab() const;
    int IndexOf(const TSleekTab *tab) const;

private:
    TSleekTabs *m_strip;
    std::vector<std::unique_ptr<TSleekTab>> m_tabs;
};

using TSleekTabChangingEvent = std::function<void(QObject *Sender, TSleekTab *AOldTab, TSleekTab *ANewTab, bool &Allow)>;
using TSleekTabChangedEvent = std::function<void(QObject *Sender, TSleekTab *ATab)>;

class TSleekTabs : public QWidget, public platform::TControl {
public:
    explicit TSleekTabs(QWidget *parent = nullptr);
    ~TSleekTabs() override;

    TSleekTabsList &Tabs() { return m_tabs; }
    const TSleekTabsList &Tabs() const { return m_tabs; }

    TSleekTab *ActiveTab() const { return m_tabs.ActiveTab(); }
    // nullptr does nothing.
    void SetActiveTab(TSleekTab *tab);
    // -1 when no tab is active.
    int ActiveTabIndex() const;
    // Indices outside the list do nothing.
    void SetActiveTabIndex(int index);

    bool ActivateNewTab() const { return m_activateNewTab; }
    void SetActivateNewTab(bool value) { m_activateNewTab = value; }

    TSleekTabChangingEvent OnActiveTabChanging;
    TSleekTabChangedEvent OnActiveTabChanged;

    // Width of one tab and how much neighbours overlap.
    static constexpr int TabWidth = 180;
    static constexpr int TabOverlap = 15;

    // The tab under a point of the strip, or nullptr.
    TSleekTab *TabAt(const QPoint &point) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class TSleekTab;
    friend class TSleekTabsList;
    void Activate(TSleekTab *tab);
    void Changed() { update(); }

    TSleekTabsList m_tabs{this};
    bool m_activateNewTab = true;
};
