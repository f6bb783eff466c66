#pragma once
// A started window in a program folder of its own, with scripted message
// boxes, and the user's gestures: menu entries, tabs, typing into boxes,
// ticking boxes, editing table cells in place, pressing buttons.

#include "grid/suite/StandardServices.h"
#include "app/ULanguage.h"
#include "app/UZivezovuradFirmWare.h"
#include "config/UComon.h"
#include "platform/controls/Dialogs.h"
#include "platform/core/FormatSettings.h"
#include "platform/xml/XMLDoc.h"
#include "tests/app/TableGestures.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestApp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <memory>
#include <vector>

namespace panels {

using namespace platform;

class PanelTest : public ::testing::Test, protected testsupport::DialogRecorder {
protected:
    // Exactly one box was shown: an error with OK and this text.
    void ExpectOneError(const QString &text)
    {
        ASSERT_EQ(calls.size(), 1u) << (calls.empty() ? std::string() : calls.back().text.toStdString());
        EXPECT_EQ(calls[0].text, text);
        EXPECT_EQ(calls[0].type, platform::mtError);
        EXPECT_EQ(calls[0].buttons, static_cast<platform::TMsgDlgButtons>(platform::mbOK));
    }

    void SetUp() override
    {
        testsupport::App();
        grid::InstallStandardGridServices();
        ProgramStrings() = TProgramStrings{};
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        folder = dir->path();
    }

    void TearDown() override
    {
        if (window) {
            // Leave without the save question.
            window->Conf_Change = false;
            window->Conf_Unsaved = false;
            window->Close();
        }
        window.reset();
    }

    // Settings with a loopback device address and the project P open.
    void WriteSettings(const QString &project = QStringLiteral("P"))
    {
        QFile file(folder + QStringLiteral("/Fabricator.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Conf_Settings><lastproj><projectname>" + project.toUtf8() +
                   "</projectname></lastproj><lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd>"
                   "<lastlang><language>English</language></lastlang></Conf_Settings>");
    }

    QString ConfigurationFile() const { return folder + QStringLiteral("/PROJECTS/P/Configuration.xml"); }

    // A project P holding the given model (factory values when none).
    void MakeProject(TSMS_Alarm *model = nullptr)
    {
        QDir().mkpath(folder + QStringLiteral("/PROJECTS/P/bin"));
        TSMS_Alarm defaults;
        defaults.Default_Values();
        TXMLDocument doc;
        bool changed = false;
        (model ? model : &defaults)->SaveConfiguration(ConfigurationFile(), doc, changed);
    }

    // Starts the window on project P (made with factory values if missing).
    TFZivezovuradFirmWare &Start()
    {
        if (!QFile::exists(ConfigurationFile()))
            MakeProject();
        WriteSettings();
        window = std::make_unique<TFZivezovuradFirmWare>(folder);
        window->Show();
        QCoreApplication::processEvents();
        return *window;
    }

    // The configuration as written to the project's file.
    std::unique_ptr<TSMS_Alarm> Saved()
    {
        auto model = std::make_unique<TSMS_Alarm>();
        model->Default_Values();
        TXMLDocument doc;
        model->LoadConfiguration(ConfigurationFile(), doc);
        return model;
    }

    // ---- gestures

    static void Menu(TPanel *entry)
    {
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(150, 20));
        QCoreApplication::processEvents();
    }
    void Save() { Menu(window->P_File_Save); }

    // The user activates a visible tab of a strip.
    static void ClickTab(TSleekTabs *strip, int index)
    {
        if (!strip->Tabs()[index] || !strip->Tabs()[index]->Visible()) {
            ADD_FAILURE() << "tab " << index << " is not visible";
            return;
        }
        // The strip's own activation: changing, then changed.
        strip->SetActiveTabIndex(index);
        QCoreApplication::processEvents();
    }

    // A mouse click on a visible tab, delivered through the window as the
    // desktop delivers it, with every message box a real modal box: the
    // button is let go while the box is up (so the release never reaches the
    // strip) and the box is then answered OK. The boxes are recorded too.
    void MouseClickTab(TSleekTabs *strip, int index)
    {
        ASSERT_TRUE(strip->isVisible());
        ASSERT_TRUE(strip->Tabs()[index] && strip->Tabs()[index]->Visible());
        QWidget *top = strip->window();
        QWindow *handle = top->windowHandle();
        ASSERT_NE(handle, nullptr);
        const TRect r = strip->ScrollRect(strip->GetTabControl(index)->ControlRect());
        const QPoint at = strip->mapTo(top, QPoint(r.Left + (r.Right - r.Left) / 3, (r.Top + r.Bottom) / 2));
        bool held = true;
        ScopedMessageDialogService boxes([&](const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) {
            calls.push_back({text, type, buttons});
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, top);
            QTimer::singleShot(0, &box, [&] {
                if (held) {
                    held = false;
                    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
                }
                box.done(QMessageBox::Ok);
            });
            box.exec();
            return static_cast<int>(mrOk);
        });
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        if (held)
            QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Replaces the text of a box as typed by the user.
    static void Fill(TEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        ASSERT_EQ(edit->Text(), text);
    }

    static void Tick(TCheckBox *box, bool checked = true)
    {
        if (box->Checked() != checked)
            box->click();
        ASSERT_EQ(box->Checked(), checked);
    }

    static void Press(TFxButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Edits one cell in place: the line editor for free text, the
    // drop-down for list columns (text is then the item to choose).
    static void EditCell(TExtColumnGrid *grid, int col, int row, const QString &text)
    {
        ASSERT_LT(row, grid->RowCount());
        testsupport::TableGestures::SetCell(grid, col, row, text);
        ASSERT_EQ(grid->Cells(col, row), text);
    }

    // Fills a whole row, one cell at a time.
    static void EditRow(TExtColumnGrid *grid, int row, const QStringList &cells)
    {
        for (int col = 0; col < cells.size(); ++col)
            if (!cells[col].isNull())
                EditCell(grid, col, row, cells[col]);
    }

    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const auto &call : calls)
            texts.push_back(call.text);
        return texts;
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
    std::unique_ptr<TFZivezovuradFirmWare> window;
};

} // namespace panels
