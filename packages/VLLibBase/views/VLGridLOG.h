// The event-log tables of both families on a form: the view of a log model (Model()),
// hidden while the event log holds no item.
#pragma once

#include "VLGridLOGModel.h"
#include "VLGridLOGModel_WDLV2.h"
#include "VLGridView.h"

class QTextEdit;

// The part both tables share: Init builds the columns and shows or hides the table.
class TVLGridLOGView : public TVLGridView {
    Q_OBJECT
public:
    bool Init();

protected:
    using TVLGridView::TVLGridView;
    virtual TVLGridLOGBase& Base() = 0;
    void Fill() { Base().DrawValuesFromFile(); }
};

// Probe family.
class TVLGridLOG : public TVLGridLOGView {
    Q_OBJECT
public:
    explicit TVLGridLOG(QWidget* parent = nullptr);
    TVLGridLOGModel& Model() { return fModel; }
    void DrawValuesFromFileV6() { Fill(); }

protected:
    TVLGridLOGBase& Base() override { return fModel; }

private:
    TVLGridLOGModel fModel;
};

// Multi-channel logger.
class TVLGridLOG_WDLV2 : public TVLGridLOGView {
    Q_OBJECT
public:
    explicit TVLGridLOG_WDLV2(QWidget* parent = nullptr);
    TVLGridLOGModel_WDLV2& Model() { return fModel; }
    void DrawValuesFromFile() { Fill(); }
    // Appends the event log as plain text lines to the editor.
    void CopyToEditor(QTextEdit* editor) const;

protected:
    TVLGridLOGBase& Base() override { return fModel; }

private:
    TVLGridLOGModel_WDLV2 fModel;
};
