#pragma once
// A string grid on a shown form whose data columns are edited by the colour,
// image, detail, multi-column and grid drop-downs (one kind per column), with
// the suite's parts installed, an image list of four pictures, items in the
// list pickers, the input fakes, and a log of the grid's editing events.
// Keys go to the form's window as the desktop delivers them: to an open
// popup first.

#include "grid/core/ExtStringGrid.h"
#include "grid/dropdown/GridPickerEditors.h"
#include "grid/editing/EditDispatch.h"
#include "grid/suite/StandardServices.h"

#include "platform/graphics/ImageList.h"
#include "tests/support/GridForm.h"
#include "tests/support/InputFakes.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <memory>

namespace pickereditortest {

using platform::TColor;
using platform::TObject;

enum TMemberCol { ColorCol = 0, ImageCol, DetailCol, GridCol, ExtGridCol, PlainCol };
constexpr int EditRow = 2;

inline QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

inline grid::TEditorType KindOf(int col)
{
    switch (col) {
    case ColorCol: return grid::edColorPickerDropDown;
    case ImageCol: return grid::edImagePickerDropDown;
    case DetailCol: return grid::edDetailDropDown;
    case GridCol: return grid::edGridDropDown;
    case ExtGridCol: return grid::edExtGridDropDown;
    default: return grid::edNormal;
    }
}

struct TSuite {
    TSuite() { grid::InstallStandardGridServices(); }
};

struct TPickerEditorFixture {
    TPickerEditorFixture() : f(6)
    {
        g = f.grid;
        g->SetFixedCols(0);
        g->SetFixedRows(1);
        g->SetColCount(6);
        g->SetGridLineWidth(1);
        g->setGeometry(0, 0, 416, 200);
        for (int c = 0; c < 6; ++c)
            g->SetColWidths(c, c == PlainCol ? 40 : 74);
        platform::TGridOptions o = g->Options();
        o.Include(platform::goEditing);
        g->SetOptions(o);
        for (int c = 0; c < 6; ++c)
            for (int r = 1; r < 6; ++r)
                g->SetCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        // Four plain pictures: red, green, blue, grey.
        for (TColor rgb : {0x0000FF, 0x00FF00, 0xFF0000, 0x808080}) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
            images.Add(image);
        }
        g->SetGridImages(&images);
        g->OnGetEditorType = [](TObject *, int col, int, grid::TEditorType &editor) { editor = KindOf(col); };
        g->OnCellsChanged = [this](TObject *, const platform::TRect &r) {
            Log << QStringLiteral("changed %1,%2").arg(r.Left).arg(r.Top);
        };
        g->OnEditCellDone = [this](TObject *, int col, int row) {
            Log << QStringLiteral("celldone %1,%2").arg(col).arg(row);
        };
        g->OnEditChange = [this](TObject *, int col, int row, const QString &value) {
            Log << QStringLiteral("editchange %1,%2,%3").arg(col).arg(row).arg(value);
        };
        g->OnColorSelect = [this](TObject *, int col, int row, TColor color, const QString &text) {
            Log << QStringLiteral("colorselect %1,%2,%3,%4").arg(col).arg(row).arg(color, 0, 16).arg(text);
        };
        g->OnImageSelect = [this](TObject *, int col, int row, int index) {
            Log << QStringLiteral("imageselect %1,%2,%3").arg(col).arg(row).arg(index);
        };
        FillPickers();
        f.Show();
    }

    ~TPickerEditorFixture()
    {
        // The handlers go before the form (whose teardown moves the focus).
        g->OnCellsChanged = nullptr;
        g->OnEditCellDone = nullptr;
        g->OnEditChange = nullptr;
        g->OnColorSelect = nullptr;
        g->OnImageSelect = nullptr;
        g->OnColorSelected = nullptr;
        g->OnImageSelected = nullptr;
        g->OnCellValidate = nullptr;
    }

    // The list pickers' items, set up through the grid's accessors before
    // any editing, as a program would.
    void FillPickers()
    {
        grid::TExtDetailDropDown *detail = g->DetailPickerDropDown();
        for (const char *caption : {"Alpha", "Beta", "Gamma"})
            detail->Items().Add()->SetCaption(QString::fromLatin1(caption));
        grid::multicolumn::TExtMultiColumnDropDown *list = g->GridDropDown();
        list->Columns().Add()->SetHeader(QStringLiteral("Name"));
        list->Columns().Add()->SetHeader(QStringLiteral("No"));
        grid::griddropdown::TCustomExtGridDropDown *ext = g->ExtGridDropDown();
        ext->Columns().Add()->SetHeader(QStringLiteral("Name"));
        ext->Columns().Add()->SetHeader(QStringLiteral("No"));
        int n = 1;
        for (const char *name : {"Red", "Green", "Blue", "Greenish"}) {
            const QStringList line{QString::fromLatin1(name), QString::number(n++)};
            list->Items().Add()->SetText(line);
            ext->Items().Add()->SetText(line);
        }
    }

    // The image column's edited cell: a data-image cell holding Text, or
    // an image-list cell of Index.
    void ImageCell(bool dataImage, const QString &text, int index)
    {
        if (dataImage) {
            g->AddDataImage(ImageCol, EditRow, 0, grid::haCenter, grid::vaCenter);
            g->SetCells(ImageCol, EditRow, text);
        } else {
            g->AddImageIdx(ImageCol, EditRow, index, grid::haCenter, grid::vaCenter);
        }
    }

    QWidget *Focus() const { return QApplication::focusWidget(); }
    grid::TEditSession &Session() const
    {
        return dynamic_cast<grid::TGridEditDispatch &>(g->EditingPart()).Session();
    }
    // The member of a column.
    grid::TExtCustomDropDown *Member(int col) const
    {
        switch (col) {
        case ColorCol: return g->ColorPickerDropDown();
        case ImageCol: return g->ImagePickerDropDown();
        case DetailCol: return g->DetailPickerDropDown();
        case GridCol: return g->GridDropDown();
        case ExtGridCol: return g->ExtGridDropDown();
        default: return nullptr;
        }
    }
    bool EditorOpen(int col) const { return Member(col)->isVisible(); }
    bool PopupShown(int col) const { return Member(col)->DropDownForm() && Member(col)->DropDownForm()->isVisible(); }

    // A key as the desktop delivers it to the active window: to an open
    // popup first.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(f.form->windowHandle(), key, mods);
        QCoreApplication::processEvents();
    }
    void Goto(int col, int row)
    {
        g->setFocus();
        g->MoveColRow(col, row, true, true);
        QCoreApplication::processEvents();
    }
    // Opens the cell's editor (F2) and clears the log.
    void Open(int col, int row = EditRow)
    {
        Goto(col, row);
        QTest::keyClick(f.form->windowHandle(), Qt::Key_F2);
        QCoreApplication::processEvents();
        Log.clear();
    }
    void DropDown(int col)
    {
        Member(col)->ShowDropDown();
        QCoreApplication::processEvents();
    }
    QStringList TakeLog()
    {
        QStringList l = Log;
        Log.clear();
        return l;
    }
    // The form with the editor over its cell and, when shown, the popup
    // below it, as one picture.
    QImage Picture(int col)
    {
        QCoreApplication::processEvents();
        const QImage form = f.form->grab().toImage();
        grid::TExtCustomDropDown *member = Member(col);
        QImage image(form.width(), form.height() + 160, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, form);
        QWidget *client = g->viewport();
        painter.drawImage(client->mapTo(f.form.get(), QPoint(0, 0)), client->grab().toImage());
        painter.drawImage(member->mapTo(f.form.get(), QPoint(0, 0)), member->grab().toImage());
        if (PopupShown(col)) {
            QWidget *popup = member->DropDownForm();
            painter.drawImage(f.form->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab().toImage());
        }
        return image;
    }

    TSuite suite;
    testsupport::TInputFakes fakes;
    testsupport::TGridForm<grid::TExtStringGrid> f;
    platform::TCustomImageList images;
    grid::TExtStringGrid *g = nullptr;
    QStringList Log;
};

} // namespace pickereditortest
