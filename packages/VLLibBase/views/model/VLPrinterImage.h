// A printer device that draws its pages into images of chosen metrics (paper size,
// resolution, unprintable borders): print previews, and tests of what a printout puts
// where. Each page is the whole paper; the printable area starts at its offset.
#pragma once

#include <QImage>
#include <QList>
#include <memory>

#include "VLPageDevice.h"

class TVLImagePrinter : public TVLPageDevice {
public:
    // The metrics as in portrait; landscape turns them. Large pages at high resolution
    // take much memory: Format_Grayscale8 takes a quarter of the default.
    explicit TVLImagePrinter(const TVLPrinterMetrics& portrait, QImage::Format format = QImage::Format_RGB32);
    ~TVLImagePrinter() override;

    // The pages of the last completed job, and of the open job those already turned.
    QList<QImage> Pages;

    TVLPrinterMetrics Metrics() const override;
    bool BeginDoc(QString& error) override;
    bool NewPage(QString& error) override;
    bool EndDoc(QString& error) override;
    void Abort() override;
    QPainter* Painter() override { return fPainter.get(); }

private:
    bool startPage(QString& error);
    void finishPage();

    TVLPrinterMetrics fPortrait;
    QImage::Format fFormat;
    QImage fPage;
    std::unique_ptr<QPainter> fPainter;
};
