/*
 * Runs one print job through a QPrinter. The constructor picks the output once: a PDF file when a
 * path is given, else the default printer, else nothing, and then BeginDoc refuses. Printing() is
 * true exactly while m_painter exists. BeginDoc creates it and starts the canvas on page 1.
 * NewPage and EndDoc act only while it exists, and EndDoc and Abort release it.
 */
#include "platform/graphics/print/PrintTarget.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

// HighResolution puts the page measures and the canvas at the printer's own resolution.
TPrintTarget::TPrintTarget(const QString &pdfPath) : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // A given path takes precedence over any installed printer.
    if (!pdfPath.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(pdfPath);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        m_printer->setPrinterName(info.printerName());
        return;
    }
    // No printer: the job has nowhere to go. The printer object keeps
    // its page measures, so the pages can still be counted.
    m_hasPrinter = false;
}

TPrintTarget::~TPrintTarget()
{
    // A job still running at destruction is aborted, so a PDF file it began is removed.
    if (Printing())
        Abort();
}

bool TPrintTarget::PrintsToFile() const { return m_printer->outputFormat() == QPrinter::PdfFormat; }

QString TPrintTarget::FileName() const { return m_printer->outputFileName(); }

// This is the paintable rectangle in device pixels, so the page margins are excluded.
int TPrintTarget::PageWidth() const { return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).width(); }

int TPrintTarget::PageHeight() const { return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height(); }

int TPrintTarget::ResolutionX() const { return m_printer->resolution(); }

int TPrintTarget::ResolutionY() const { return m_printer->resolution(); }

TPrintOrientation TPrintTarget::Orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? poLandscapePage : poPortraitPage;
}

void TPrintTarget::SetOrientation(TPrintOrientation orientation)
{
    if (Printing())
        return;
    m_printer->setPageOrientation(orientation == poLandscapePage ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QString TPrintTarget::Title() const { return m_printer->docName(); }

void TPrintTarget::SetTitle(const QString &title)
{
    if (!Printing())
        m_printer->setDocName(title);
}

bool TPrintTarget::BeginDoc()
{
    // m_painter is stored only after begin succeeds, so a failed start leaves Printing() false and
    // the target reusable.
    if (Printing() || !m_hasPrinter)
        return false;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_printer.get()))
        return false;
    m_painter = std::move(painter);
    m_pages = 1;
    m_canvas.BeginPaint(m_painter.get(), ResolutionX(), ResolutionY(), QRect(0, 0, PageWidth(), PageHeight()));
    m_canvas.SetMapMode(mmText);
    return true;
}

void TPrintTarget::NewPage()
{
    if (!Printing())
        return;
    m_printer->newPage();
    ++m_pages;
    // A new page starts in device units, as the printer's pages do.
    m_canvas.SetMapMode(mmText);
}

bool TPrintTarget::EndDoc()
{
    if (!Printing())
        return false;
    // The canvas stops using the painter before the painter ends. m_pages is kept afterwards for
    // PageNumber.
    m_canvas.EndPaint();
    const bool ok = m_painter->end();
    m_painter.reset();
    return ok;
}

void TPrintTarget::Abort()
{
    if (!Printing())
        return;
    m_canvas.EndPaint();
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
    // The file is removed only after the painter has ended.
    if (PrintsToFile())
        QFile::remove(m_printer->outputFileName());
}

} // namespace platform
