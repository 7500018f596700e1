// The well picture of the probe page's measuring-point tab, until the suite's own well
// picture takes its place: the casing, the water column at the level the pressure
// channel measures and the values of the level modes beside it, painted from the
// picture's fields (TProbeWellFields).
#pragma once

#include <QWidget>

#include "ProbeValues.h"

class TProbeWellPicture : public QWidget {
    Q_OBJECT
public:
    explicit TProbeWellPicture(QWidget* parent = nullptr);
    void SetFields(const TProbeWellFields& fields);
    const TProbeWellFields& Fields() const { return fFields; }
    QSize sizeHint() const override { return {360, 420}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TProbeWellFields fFields;
};
