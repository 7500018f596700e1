/*
 * Keeps the axis list of a graph that draws nothing. Axes and Checked are parallel lists, so each
 * insertion, removal or swap is done on both. AddSensor leaves Active alone; Init then selects the
 * first axis and unlocks the graph, provided there is one. Indices out of range are ignored.
 */
#include "ProbeGraph.h"

void TProbeNullGraph::Clear()
{
    Axes.clear();
    Checked.clear();
    Active = -1;
    InitDone = false;
    Locked = true;
}

void TProbeNullGraph::Init()
{
    InitDone = true;
    Active = Axes.isEmpty() ? -1 : 0;
    Locked = Axes.isEmpty();
}

void TProbeNullGraph::AddSensor(const TProbeGraphAxis& axis, const TParamSet&)
{
    Axes.append(axis);
    Checked.append(false);
}

void TProbeNullGraph::UpdateSensor(int index, const TProbeGraphAxis& axis, bool, bool, const TParamSet&)
{
    if (index >= 0 && index < Axes.size())
        Axes[index] = axis;
}

void TProbeNullGraph::RemoveSensor(int index)
{
    if (index < 0 || index >= Axes.size())
        return;
    Axes.removeAt(index);
    Checked.removeAt(index);
    // Active must stay a valid index or -1: with three axes and Active 2, removing the last one
    // leaves Active 1.
    if (Axes.isEmpty()) {
        Active = -1;
        Locked = true;
    } else if (Active >= Axes.size()) {
        Active = int(Axes.size()) - 1;
    }
}

void TProbeNullGraph::SetSenAsActive(int index, bool checked)
{
    if (index < 0 || index >= Axes.size())
        return;
    Active = index;
    Checked[index] = checked;
}

void TProbeNullGraph::ListUp()
{
    if (Active < 1 || Active >= Axes.size())
        return;
    Axes.swapItemsAt(Active, Active - 1);
    Checked.swapItemsAt(Active, Active - 1);
    --Active;
}

void TProbeNullGraph::ListDown()
{
    if (Active < 0 || Active >= Axes.size() - 1)
        return;
    Axes.swapItemsAt(Active, Active + 1);
    Checked.swapItemsAt(Active, Active + 1);
    ++Active;
}
