// What the tests of both viewers share: the message boxes a viewer showed (answered as
// a test asks), the damaged copies of a good device file that a viewer refuses, and the
// fixture of a recording in a private project with the viewer's core on its null view.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "VLCommandLine.h"
#include "VLDemoProject.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "VLTestHome.h"

// The actions of a viewer window's table that triggering would find no handler for.
template <class TWindow>
QStringList ViewerActionsWithoutHandler(TWindow& window)
{
    QStringList without;
    for (const auto& d : window.Core().Actions.Definitions())
        if (!window.Handler(d.Name))
            without << d.Name;
    return without;
}

class TViewerBoxRecorder : public IVLMessageService {
public:
    int Show(const TVLMessageRequest& r) override
    {
        Texts << r.Text;
        return Answer;
    }
    QStringList Texts;
    int Answer = mrOk;
};

// A device file cut short, one without its magic, and one whose three version digits
// after the magic read oldVersion.
inline QList<QByteArray> ViewerDamagedDeviceFiles(const QByteArray& good, const char* oldVersion)
{
    QByteArray noMagic = good;
    noMagic[0] = 'X';
    QByteArray old = good;
    old.replace(3, 3, oldVersion);
    return {good.left(100), noMagic, old};
}

// The demo project made in a private home as the suite makes it, and the boxes a viewer
// on it shows.
struct TViewerDemo {
    TVLTestHome Home;
    TViewerBoxRecorder Boxes;
    TVLMessageServiceScope Scope{&Boxes};
    QString Project = make(Home);

    static QString make(const TVLTestHome& home)
    {
        TVLDemoOptions o;
        o.Home = home.Root();
        QString project, error;
        EXPECT_TRUE(VLDemo_MakeProject(o, project, &error)) << error.toStdString();
        return project;
    }
};

// A recording named by its device file in a private project; TCore is the viewer's core,
// TNull its null view.
template <class TCore, class TNull>
class TViewerTest : public ::testing::Test {
protected:
    explicit TViewerTest(const QString& deviceFile) : Name(deviceFile) {}

    TVLTestHome home;
    // The project root keeps its mixed case: another case would name another folder.
    const QString Root = home.Root() + QStringLiteral("/Projekt Nord/");
    const QString Name;
    const QString Folder = Root + ExpandFilePathDTA(Name) + u'/';
    const QString DevPath = Root + ExpandFilePathDEV(Name) + u'/' + Name;

    // The core started as the manager starts the program (by default on the recording).
    std::unique_ptr<TCore> Start(QStringList args = {})
    {
        if (args.isEmpty())
            args = {QStringLiteral("PRJROOT=") + Root, QStringLiteral("DEV=") + Name};
        auto v = std::make_unique<TCore>(TVLCommandLine(args));
        v->FormShow();
        return v;
    }
    TNull& Null(TCore& v) { return dynamic_cast<TNull&>(v.View()); }

    TViewerBoxRecorder boxes;
    TVLMessageServiceScope scope{&boxes};
};
