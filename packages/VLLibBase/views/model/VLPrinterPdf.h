// A printer device that prints into a PDF file of a chosen paper size and resolution.
// The file is written whole to a work file beside its target and put in its place only
// when the job completes: a job that cannot start (no name, a folder that cannot be
// written) fails at its start, a job that fails or is aborted leaves no file and keeps
// an older one.
#pragma once

#include <QBuffer>
#include <QPageSize>
#include <memory>

#include "VLPageDevice.h"

class QPdfWriter;
class TVLWorkFile;

class TVLPdfPrinter : public TVLPageDevice {
public:
    explicit TVLPdfPrinter(const QString& path = QString(), int dpi = 600,
                           const QPageSize& size = QPageSize(QPageSize::A4), TVLPageMargins unprintable = {});
    ~TVLPdfPrinter() override;

    // Changes take effect at the next job.
    void SetPath(const QString& path) { fPath = path; }
    const QString& Path() const { return fPath; }
    void SetResolution(int dpi) { fDpi = dpi; }
    int Resolution() const { return fDpi; }
    void SetPageSize(const QPageSize& size) { fSize = size; }
    const QPageSize& PageSize() const { return fSize; }
    void SetUnprintable(TVLPageMargins margins) { fUnprintable = margins; }

    TVLPrinterMetrics Metrics() const override;
    bool BeginDoc(QString& error) override;
    bool NewPage(QString& error) override;
    bool EndDoc(QString& error) override;
    void Abort() override;
    QPainter* Painter() override { return fPainter.get(); }

private:
    void drop();

    QString fPath;
    int fDpi;
    QPageSize fSize;
    TVLPageMargins fUnprintable;
    QBuffer fBuffer;
    std::unique_ptr<QPdfWriter> fWriter;
    std::unique_ptr<QPainter> fPainter;
    std::unique_ptr<TVLWorkFile> fWork;
};
