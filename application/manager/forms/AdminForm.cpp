/*
 * Shows memory figures and project data as rows of caption and value. The constructor creates one
 * value label per caption, in caption order, and ShowMemory later fills the labels by position, so
 * captions and status arrays have to stay in the same order.
 */
#include "AdminForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ManagerVkMemory.h"

namespace {
// The label has no parent yet; it gets one when the constructor adds the form layout to the
// window's own layout.
QLabel* pair(QFormLayout* form, const QString& caption)
{
    auto* value = new QLabel(QStringLiteral("0"));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, value);
    return value;
}
}  // namespace

TAdminForm::TAdminForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AdminForm"));
    setWindowTitle(QStringLiteral("ManagerVk - Admin"));
    auto* all = new QVBoxLayout(this);
    auto* memory = new QFormLayout;
    for (const QString& c : ManagerMemoryCaptions())
        MemoryLabels.append(pair(memory, c));
    auto* heap = new QFormLayout;
    for (const QString& c : ManagerHeapCaptions())
        HeapLabels.append(pair(heap, c));
    auto* env = new QFormLayout;
    LabelENVPathData = pair(env, QStringLiteral("ENV.PathData"));
    LabelActiveProjectName = pair(env, QStringLiteral("ActiveProject.sName"));
    LabelActiveProjectPath = pair(env, QStringLiteral("ActiveProject.sPath"));
    // These three show text, so the initial "0" is removed until SetProject fills them.
    for (QLabel* l : {LabelENVPathData, LabelActiveProjectName, LabelActiveProjectPath})
        l->clear();
    all->addLayout(memory);
    all->addSpacing(8);
    all->addLayout(heap);
    all->addSpacing(8);
    all->addLayout(env);
}

void TAdminForm::ShowMemory(const TManagerMemoryStatus& status)
{
    // The number of labels sets the loop, so the status must hold at least as many figures as
    // there are captions.
    for (int i = 0; i < MemoryLabels.size(); ++i)
        MemoryLabels[i]->setText(QString::number(status.Memory[size_t(i)]));
    for (int i = 0; i < HeapLabels.size(); ++i)
        HeapLabels[i]->setText(QString::number(status.Heap[size_t(i)]));
}

void TAdminForm::CalcMemory()
{
    // The leading colons select the free function that gathers the figures; without them the
    // member would be meant.
    ShowMemory(::CalcMemory());
}

void TAdminForm::SetProject(const QString& dataPath, const QString& projectName, const QString& projectPath)
{
    LabelENVPathData->setText(dataPath);
    LabelActiveProjectName->setText(projectName);
    LabelActiveProjectPath->setText(projectPath);
}
