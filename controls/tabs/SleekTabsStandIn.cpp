/*
 * Implements a tab strip widget whose tabs live in an owned list and report each change back to
 * the strip for a repaint. Activation is reached from TSleekTab::SetActive(true), the strip's
 * setters, Add when ActivateNewTab is on, and left or right mouse presses, and it always goes
 * through Activate. Activate asks OnActiveTabChanging first, and only then sets the flags and
 * fires OnActiveTabChanged. Tab positions are not stored: TabAt and paintEvent each recompute them
 * from TabWidth and TabOverlap and skip hidden tabs.
 */
#include "controls/tabs/SleekTabsStandIn.h"

#include <QMouseEvent>
#include <QPainter>

using platform::Dispatch;

void TSleekTab::SetCaption(const QString &caption)
{
    // Equal values return early, so setting the same caption does not repaint.
    if (m_caption == caption)
        return;
    m_caption = caption;
    m_strip->Changed();
}

void TSleekTab::SetVisible(bool value)
{
    if (m_visible == value)
        return;
    m_visible = value;
    m_strip->Changed();
}

void TSleekTab::SetActive(bool value)
{
    if (m_active == value)
        return;
    // The strip does the activating so it can consult OnActiveTabChanging and clear the other
    // tabs; an already active tab returned above without asking again.
    if (value) {
        m_strip->Activate(this);
        return;
    }
    // Deactivating asks no one and fires no event, and it can leave the strip with no active tab.
    m_active = false;
    m_strip->Changed();
}

int TSleekTab::Index() const { return m_strip->Tabs().IndexOf(this); }

TSleekTab *TSleekTabsList::Add()
{
    // Growing the vector moves the unique_ptrs, not the tabs, so pointers already handed out stay
    // valid.
    m_tabs.push_back(std::unique_ptr<TSleekTab>(new TSleekTab(m_strip)));
    TSleekTab *tab = m_tabs.back().get();
    m_strip->Changed();
    // The tab is already in the list, so Activate's loop sees it; if OnActiveTabChanging refuses,
    // the tab stays added but inactive.
    if (m_strip->ActivateNewTab())
        tab->SetActive(true);
    return tab;
}

TSleekTab *TSleekTabsList::Items(int index) const
{
    // Negative and too-large indices both give nullptr instead of failing.
    return index >= 0 && index < Count() ? m_tabs[static_cast<std::size_t>(index)].get() : nullptr;
}

TSleekTab *TSleekTabsList::ActiveTab() const
{
    // Only Activate sets a flag to true and it clears all others, so at most one tab is found.
    for (const auto &tab : m_tabs)
        if (tab->Active())
            return tab.get();
    return nullptr;
}

int TSleekTabsList::IndexOf(const TSleekTab *tab) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_tabs[static_cast<std::size_t>(i)].get() == tab)
            return i;
    return -1;
}

TSleekTabs::TSleekTabs(QWidget *parent) : QWidget(parent), TControl(this)
{
    m_clickFromMouse = false;
    resize(400, 30);
    setFont(QFont(QStringLiteral("Verdana"), 10));
}

TSleekTabs::~TSleekTabs() = default;

void TSleekTabs::SetActiveTab(TSleekTab *tab)
{
    if (tab && m_tabs.IndexOf(tab) >= 0)
        tab->SetActive(true);
}

int TSleekTabs::ActiveTabIndex() const { return m_tabs.IndexOf(m_tabs.ActiveTab()); }

void TSleekTabs::SetActiveTabIndex(int index)
{
    if (TSleekTab *tab = m_tabs.Items(index))
        tab->SetActive(true);
}

void TSleekTabs::Activate(TSleekTab *tab)
{
    // Allow starts true, so a handler that leaves it alone accepts; a call that Dispatch reports
    // as failed refuses too.
    bool allow = true;
    TSleekTab *old = m_tabs.ActiveTab();
    if (OnActiveTabChanging && !Dispatch([&] { OnActiveTabChanging(this, old, tab, allow); }))
        allow = false;
    if (!allow)
        return;
    // The flag is set directly because SetActive(true) would route back here; clearing every other
    // tab removes the old tab's flag without an event of its own.
    tab->m_active = true;
    for (int i = 0; i < m_tabs.Count(); ++i)
        if (TSleekTab *other = m_tabs.Items(i); other != tab)
            other->m_active = false;
    update();
    if (OnActiveTabChanged)
        Dispatch([&] { OnActiveTabChanged(this, tab); });
}

TSleekTab *TSleekTabs::TabAt(const QPoint &point) const
{
    // The active tab is drawn on top of its neighbours, so it wins where
    // they overlap.
    TSleekTab *hit = nullptr;
    int left = 0;
    for (int i = 0; i < m_tabs.Count(); ++i) {
        TSleekTab *tab = m_tabs.Items(i);
        if (!tab->Visible())
            continue;
        // Example: tab 0 covers x 0..179 and tab 1 starts at 180 - 15 = 165, so x 170 hits both;
        // the later tab replaces the earlier hit unless that hit is active.
        if (QRect(left, 0, TabWidth, height()).contains(point) && (!hit || !hit->Active()))
            hit = tab;
        left += TabWidth - TabOverlap;
    }
    return hit;
}

bool TSleekTabs::event(QEvent *event)
{
    HandleCommonEvent(event);
    return QWidget::event(event);
}

void TSleekTabs::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        if (TSleekTab *tab = TabAt(event->position().toPoint()))
            tab->SetActive(true);
    QWidget::mousePressEvent(event);
}

void TSleekTabs::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    struct Shape { QRect rect; const TSleekTab *tab; };
    std::vector<Shape> shapes;
    int left = 0;
    for (int i = 0; i < m_tabs.Count(); ++i) {
        const TSleekTab *tab = m_tabs.Items(i);
        if (!tab->Visible())
            continue;
        // Tabs start 3 px below the top and step left exactly as in TabAt.
        shapes.push_back({QRect(left, 3, TabWidth, height() - 3), tab});
        left += TabWidth - TabOverlap;
    }
    auto draw = [&](const Shape &shape) {
        const QRect r = shape.rect;
        QPolygon polygon;
        // A trapezoid slanted 12 px at each side; bottom() + 1 reaches the lower edge because
        // QRect's bottom() is one pixel inside it.
        polygon << QPoint(r.left(), r.bottom() + 1) << QPoint(r.left() + 12, r.top())
                << QPoint(r.right() - 12, r.top()) << QPoint(r.right(), r.bottom() + 1);
        painter.setPen(QColor(0x9A, 0x9A, 0x9A));
        painter.setBrush(shape.tab->Active() ? QColor(Qt::white) : QColor(0xE4, 0xE4, 0xE4));
        painter.drawPolygon(polygon);
        painter.setPen(shape.tab->Active() ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
        // The 14 px inset keeps the caption clear of the slanted sides.
        painter.drawText(r.adjusted(14, 0, -14, 0), Qt::AlignCenter, shape.tab->Caption());
    };
    // Right to left so each tab overlaps its right neighbour; active last.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        if (!it->tab->Active())
            draw(*it);
    for (const Shape &shape : shapes)
        if (shape.tab->Active())
            draw(shape);
    painter.setPen(QColor(0x9A, 0x9A, 0x9A));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
