#pragma once
// Drives the main window headless as a user would: a fresh program folder
// with a loopback device address, scripted message boxes, typing into edit
// boxes, ticking boxes, clicking menu entries and tabs, and editing table
// cells through the grid's own in-place editors.

#include "grid/suite/StandardServices.h"
#include "app/UZivezovuradFirmWare.h"
#include "config/UComon.h"
#include "platform/controls/Dialogs.h"
#include "tests/app/TableGestures.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace testsupport {

// The table gestures (EditCell, ChooseCell, SelectRow, Settle...) come from
// TableGestures.
class WindowDriver : public ::testing::Test, protected DialogRecorder, protected TableGestures {
protected:
    void SetUp() override
    {
        App();
        grid::InstallStandardGridServices();
        Fresh();
    }

    // A new, empty program folder and no program strings from before.
    void Fresh()
    {
        ProgramStrings() = TProgramStrings{};
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        folder = dir->path();
        calls.clear();
        answers.clear();
    }

    // Settings with a loopback device address, so that nothing the window
    // does can reach another machine.
    void WriteSettings(const QString &project = QString())
    {
        const QString path = folder + QStringLiteral("/Fabricator.xml");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Conf_Settings><lastproj><projectname>" + project.toUtf8() +
                   "</projectname></lastproj><lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd>"
                   "<lastlang><language>English</language></lastlang></Conf_Settings>");
    }

    QString ProjectFile(const QString &name) const
    {
        return folder + QStringLiteral("/PROJECTS/") + name + QStringLiteral("/Configuration.xml");
    }

    // A project folder, with a Configuration.xml written from the model
    // that prepare leaves (factory values of the type) unless typeDevice < 0.
    void MakeProject(const QString &name, int typeDevice = -1,
                     const std::function<void(TSMS_Alarm &)> &prepare = {})
    {
        QDir().mkpath(folder + QStringLiteral("/PROJECTS/") + name);
        if (typeDevice < 0)
            return;
        TSMS_Alarm model;
        model.Default_Values();
        model.SetTypeDevice(typeDevice);
        if (prepare)
            prepare(model);
        platform::TXMLDocument doc;
        bool changed = false;
        model.SaveConfiguration(ProjectFile(name), doc, changed);
    }

    // The model stored in a project's Configuration.xml.
    std::unique_ptr<TSMS_Alarm> ReadProject(const QString &name) const
    {
        auto model = std::make_unique<TSMS_Alarm>();
        model->Default_Values();
        platform::TXMLDocument doc;
        model->LoadConfiguration(ProjectFile(name), doc);
        return model;
    }

    std::unique_ptr<TFZivezovuradFirmWare> Start()
    {
        auto window = std::make_unique<TFZivezovuradFirmWare>(folder);
        window->Show();
        return window;
    }

    // The window started on a project P of the given device type, made with
    // factory values.
    std::unique_ptr<TFZivezovuradFirmWare> OpenProject(int typeDevice = 0)
    {
        MakeProject(QStringLiteral("P"), typeDevice);
        WriteSettings(QStringLiteral("P"));
        return Start();
    }

    // Clears the box and types text into it, key by key.
    static void Fill(platform::TEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        if (!box->text().isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // A click on a check box, radio button or push button.
    static void Click(QAbstractButton *button) { button->click(); }
    static void Press(TFxButton *button) { button->Click(); }

    // Sets a check box to a state by clicking it when needed.
    static void Tick(platform::TCheckBox *box, bool checked)
    {
        if (box->Checked() != checked)
            Click(box);
    }

    // A click on a menu entry's caption.
    static void Menu(platform::TLabel *caption) { QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(3, 3)); }

    // The user activates tab index of a strip (a visible one), through the
    // strip's own activation: changing, then changed.
    static void ClickTab(TSleekTabs *strip, int index)
    {
        ASSERT_NE(strip->Tabs()[index], nullptr);
        ASSERT_TRUE(strip->Tabs()[index]->Visible());
        strip->SetActiveTabIndex(index);
        QCoreApplication::processEvents();
    }

    // The user picks an item of a drop-down list with the keyboard.
    static void Choose(platform::TComboBox *combo, int index)
    {
        combo->setFocus();
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
    }

    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const DialogCall &c : calls)
            texts.push_back(c.text);
        return texts;
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
};

} // namespace testsupport
