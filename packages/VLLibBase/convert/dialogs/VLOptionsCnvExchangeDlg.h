// The options dialogs of the exports with few settings, the transfer format and the
// Hydra text format of both families: "&Allgemein" with the automatic file name and the
// output folder, "&Sonden" with the section-wise depth-to-water values and the level
// mode, "&Korvan" with the mode of the analog inputs, each control where the record has
// its field. A dialog with pages opens on the page shown last; its first showing on the
// page its kind names.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "VLOptCnvHpcQDL.h"
#include "VLOptCnvHpcWDL.h"
#include "VLOptCnvLmxQDL.h"
#include "VLOptionsCnvDlg.h"
#include "VLOptionsParts.h"

template <class TRec>
class TVLOptionsCnvExchangeDlg : public TVLOptionsCnvDlgOf<TRec> {
public:
    static constexpr bool HasTOCSection = requires(TRec r) { r.TOCSection; };
    static constexpr bool HasPrsMode = requires(TRec r) { r.PrsMode; };
    static constexpr bool HasAIMode = requires(TRec r) { r.AIMode; };

    QCheckBox* CheckBoxTOCSection = nullptr;
    TVLCodedRadioGroup* PrsMode = nullptr;
    TVLCodedRadioGroup* AIMode = nullptr;
    QWidget* TabPB = nullptr;
    QWidget* TabKRV = nullptr;

    void SetData() override
    {
        this->CheckBoxFileName->setChecked(this->Data.FileAuto);
        this->EditPath->setText(this->Data.Path);
        if constexpr (HasTOCSection)
            CheckBoxTOCSection->setChecked(this->Data.TOCSection);
        if constexpr (HasPrsMode)
            PrsMode->SetValue(this->Data.PrsMode);
        if constexpr (HasAIMode)
            AIMode->SetValue(this->Data.AIMode);
    }
    void GetData() override
    {
        this->Data.FileAuto = this->CheckBoxFileName->isChecked();
        this->Data.Path = this->EditPath->text();
        if constexpr (HasTOCSection)
            this->Data.TOCSection = CheckBoxTOCSection->isChecked();
        if constexpr (HasPrsMode)
            this->Data.PrsMode = PrsMode->Value();
        if constexpr (HasAIMode)
            this->Data.AIMode = AIMode->Value();
    }

protected:
    // AFirstPage: the page of the first showing (0 "&Allgemein", 1 "&Sonden", 2 "&Korvan").
    TVLOptionsCnvExchangeDlg(QWidget* owner, const char* name, const QString& caption, int AFirstPage)
        : TVLOptionsCnvDlgOf<TRec>(owner, name, caption)
    {
        QWidget* common = this->AddPage("TabCommon", QStringLiteral("&Allgemein"));
        auto* commonColumn = new QVBoxLayout(common);
        this->CheckBoxFileName = new QCheckBox(QStringLiteral("Dateiname autom. erzeugen"), common);
        this->CheckBoxFileName->setObjectName(QStringLiteral("CheckBoxFileName"));
        commonColumn->addWidget(this->CheckBoxFileName);
        commonColumn->addWidget(this->PathRow(common, QStringLiteral("&Verzeichnis für Ausgabe")));
        commonColumn->addStretch(1);

        TabPB = this->AddPage("TabPB", QStringLiteral("&Sonden"));
        auto* pbColumn = new QVBoxLayout(TabPB);
        auto* prsPart = new QGroupBox(QStringLiteral("Ausgabeformat: Pegel-/Drucksensoren"), TabPB);
        prsPart->setObjectName(QStringLiteral("PartPrs"));
        auto* prsColumn = new QVBoxLayout(prsPart);
        if constexpr (HasTOCSection) {
            CheckBoxTOCSection = OPT_TOCSectionBox(prsPart, prsColumn);
        }
        if constexpr (HasPrsMode) {
            PrsMode = OPT_PrsModeGroup(prsPart);
            prsColumn->addWidget(PrsMode);
        }
        pbColumn->addWidget(prsPart);
        pbColumn->addStretch(1);

        if constexpr (HasAIMode) {
            TabKRV = this->AddPage("TabKRV", QStringLiteral("&Korvan"));
            auto* krvColumn = new QVBoxLayout(TabKRV);
            auto* part = new QGroupBox(QStringLiteral("Ausgabeformat: Analog-Eingänge"), TabKRV);
            part->setObjectName(QStringLiteral("PartAI"));
            auto* partColumn = new QVBoxLayout(part);
            AIMode = OPT_AIModeGroup(part);
            partColumn->addWidget(AIMode);
            krvColumn->addWidget(part);
            krvColumn->addStretch(1);
        }
        this->Pages->setCurrentIndex(qMin(AFirstPage, this->Pages->count() - 1));
    }
};

// "Einstellungen Lamarix Konvertierung (Sonden-Daten)", key CNV_OptionsKey("LMX", "QDL").
class TOptionsCnvLmxQdlDlgForm : public TVLOptionsCnvExchangeDlg<TVLOptCnvLmxQDL> {
    Q_OBJECT
public:
    explicit TOptionsCnvLmxQdlDlgForm(QWidget* owner = nullptr);
};

// "Einstellungen für Hydra Textformat Konvertierung (Sonden-Daten)", key
// CNV_OptionsKey("HPC", "QDL").
class TOptionsCnvHpcQdlDlgForm : public TVLOptionsCnvExchangeDlg<TVLOptCnvHpcQDL> {
    Q_OBJECT
public:
    explicit TOptionsCnvHpcQdlDlgForm(QWidget* owner = nullptr);
};

// "Einstellungen für Hydra Textformat Konvertierung (WDL-Daten)", key
// CNV_OptionsKey("HPC", "WDL"). The logger-family viewer's variant (AViewer) opens first
// on "&Allgemein" and has no default button.
class TOptionsCnvHpcWdlDlgForm : public TVLOptionsCnvExchangeDlg<TVLOptCnvHpcWDL> {
    Q_OBJECT
public:
    explicit TOptionsCnvHpcWdlDlgForm(QWidget* owner = nullptr, bool AViewer = false);
};
