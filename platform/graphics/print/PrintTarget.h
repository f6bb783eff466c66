#pragma once
// The printer a print job draws on.
//
// Over QPrinter: the default printer (QPrinterInfo) when the machine has
// one; a PDF path given to the constructor always prints to that file
// (tests do, and never reach a real printer). Without either there is
// nothing to print on: HasPrinter is false and no job begins (no file is
// written in its place, where it could replace one or follow a link). Page size is in
// device pixels at the printer's resolution. The canvas draws on the page
// being printed between BeginDoc and EndDoc; NewPage starts the next one,
// Abort ends the job and throws away what it printed.

#include "platform/graphics/PageCanvas.h"

#include <QString>

#include <memory>

class QPrinter;
class QPainter;

namespace platform {

enum TPrintOrientation { poPortraitPage, poLandscapePage };

class TPrintTarget {
public:
    // pdfPath empty: the default printer, when there is one.
    explicit TPrintTarget(const QString &pdfPath = QString());
    ~TPrintTarget();
    TPrintTarget(const TPrintTarget &) = delete;
    TPrintTarget &operator=(const TPrintTarget &) = delete;

    // False when no printer was found and no file was given.
    bool HasPrinter() const { return m_hasPrinter; }
    bool PrintsToFile() const;
    QString FileName() const;

    int PageWidth() const;  // device pixels
    int PageHeight() const; // device pixels
    int ResolutionX() const;
    int ResolutionY() const;

    TPrintOrientation Orientation() const;
    // Takes effect for the next job (ignored while one runs).
    void SetOrientation(TPrintOrientation orientation);
    QString Title() const;
    void SetTitle(const QString &title);

    // The angle the printer turns a landscape page by: always 90 here.
    static constexpr int LandscapeAngle = 90;

    // Starts a job on its first page; false when the printer cannot start
    // (or there is none).
    bool BeginDoc();
    bool Printing() const { return m_painter != nullptr; }
    void NewPage();
    // Ends the job; the pages are printed (or the file written).
    bool EndDoc();
    // Ends the job without printing; a PDF file begun is removed.
    void Abort();
    // Pages begun in the running (or last) job.
    int PageNumber() const { return m_pages; }

    // The canvas on the current page (in mmText until set otherwise).
    TPageCanvas &Canvas() { return m_canvas; }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    TPageCanvas m_canvas;
    int m_pages = 0;
    bool m_hasPrinter = true;
};

} // namespace platform
