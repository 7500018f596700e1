// The admin window of the manager ("ManagerVk - Admin"): the machine's memory status,
// the process's heap status and the manager's data folder and active project, shown
// beside the main window when the manager runs in admin mode.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
struct TManagerMemoryStatus;

class TAdminForm : public QWidget {
    Q_OBJECT
public:
    explicit TAdminForm(QWidget* parent = nullptr);

    // The 18 figures into their value labels.
    void ShowMemory(const TManagerMemoryStatus& status);
    // CalcMemory: the figures of this machine and process now.
    void CalcMemory();
    void SetProject(const QString& dataPath, const QString& projectName, const QString& projectPath);

    QList<QLabel*> MemoryLabels;  // in the order of the captions
    QList<QLabel*> HeapLabels;
    QLabel* LabelENVPathData;
    QLabel* LabelActiveProjectName;
    QLabel* LabelActiveProjectPath;
};
