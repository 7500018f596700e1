// The common part of the printer devices of our own that put pages somewhere (a PDF
// file, images): one virtual printer by name, its job state and page count, and the
// settings a real printer would keep (copies, title, orientation).
#pragma once

#include "VLPrinterDevice.h"

class TVLPageDevice : public TVLPrinterDevice {
public:
    explicit TVLPageDevice(const QString& name) : fName(name) {}

    bool Printing() const override { return fPrinting; }
    bool Aborted() const override { return fAborted; }
    std::optional<int> PageNumber() const override { return fPageNumber; }
    std::optional<int> Copies() const override { return fCopies; }
    bool SetCopies(int copies) override;
    std::optional<QString> Title() const override { return fTitle; }
    bool SetTitle(const QString& title) override;
    std::optional<int> PrinterIndex() const override { return 0; }
    bool SetPrinterIndex(int index) override { return index == 0; }
    std::optional<TPrinterOrientation> Orientation() const override { return fOrientation; }
    bool SetOrientation(TPrinterOrientation orientation) override;
    std::optional<QStringList> Fonts() const override;
    QStringList Printers() const override { return {fName}; }
    int Capabilities() const override { return pcCopies | pcOrientation; }

protected:
    // The job state as the subclasses move it.
    void Started();
    void PageTurned() { ++fPageNumber; }
    void Ended() { fPrinting = false; }
    void Abandoned();

private:
    QString fName;
    QString fTitle;
    int fCopies = 1;
    TPrinterOrientation fOrientation = poPortrait;
    bool fPrinting = false;
    bool fAborted = false;
    int fPageNumber = 0;
};
