// The converters that write a text file (the text, user-defined, Hydra and transfer
// exports of both families): the file is begun with the line on top, the kind's header
// block and the line below it, gets one line per exported record, and is completed with
// the footer line; it replaces a former export only once it is complete.
#pragma once

#include <QStringList>
#include <functional>
#include <string>

#include "VLCnvBase.h"
#include "VLCnvTextFile.h"

class TVLCnvText : public TVLCnvBase {
public:
    using TVLCnvBase::TVLCnvBase;

protected:
    // The lines around the header block; a kind without them returns the empty text.
    virtual QString HeaderTop() const { return QString(); }
    virtual QString HeaderBtn() const { return QString(); }
    virtual QString Footer() const { return QString(); }
    // Writes the kind's header block (only where the kind's options ask for one).
    virtual bool WriteHeader() = 0;
    // Appends the line (Windows-1252, without its line end) of one record that passed
    // the time filter to ALine, which may hold earlier lines: the line starts at its end.
    virtual void AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime) = 0;

    bool WriteLine(const QString& ALine) { return fFileTXT.WriteLine(ALine); }
    // Each line in turn; false at the first that cannot be written.
    bool WriteLines(const QStringList& ALines);
    // Fixes what the lines of a run need (columns, units, texts) before the header.
    virtual void PrepareRun() {}
    // A line built outside a run, for callers that want the line of a single record:
    // PrepareRun once if no run did, then ABuild appends the line's bytes (Windows-1252).
    QString SingleLine(const std::function<void(std::string&)>& ABuild);

    bool BeginOutput() override;
    bool WriteRecord(const uchar* ARecord, quint32 ATime) override;
    bool EndOutput() override;
    void DiscardOutput() override { fFileTXT.Discard(); }

    TVLCnvTextFile fFileTXT;

private:
    bool fPrepared = false;
};
