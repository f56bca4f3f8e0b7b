#pragma once

// Ui::Components::AScanParamsIndicator — the status-bar line of a vector class (PR, VR) with the
// sweep settings in force: "Start: … Stop: … Points: … BW: …", then a red "ED" after " | " while an
// electrical delay other than 0 ps is applied.
//
// Ten labels in one row (ELabel): four captions, four values, the separator and "ED". Values in Hz
// print as "<mantissa> <prefix>Hz", the mantissa floored to two decimals (valueText). The captions
// are written at each language load; the values are read again from the services on every update
// (a language load, the range's signalUpdated, a bandwidth index or list, the delay) and never
// kept. A bandwidth index beyond the list, or an empty list, leaves the bandwidth as it was.
//
// A class gives what the line is read from, through bindServices(): its calibration service
// (bandwidth index), data scan (delay flag and value), the data scan's range (start, stop, points)
// and device parameters (bandwidth list); the base connects their shared signals. The class itself
// connects its data scan's post-process signal and calls postProcessChanged() with the changed
// bit. The services are held weakly: a missing one leaves its part of the line blank.

#include "core/common/enums.h"

#include <QFont>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QLabel;

namespace ZData {
namespace Abstract {
class ASRangeDeviceParams;
}
namespace DS {
class ARangeWindow;
}
namespace VNA {
class AVNACalibration;
class AVNADataScan;
} // namespace VNA
} // namespace ZData

namespace Ui {
namespace Components {

class AScanParamsIndicator : public QWidget
{
    Q_OBJECT

public:
    enum ELabel {
        START_CAPTION,
        START_VALUE,
        STOP_CAPTION,
        STOP_VALUE,
        POINTS_CAPTION,
        POINTS_VALUE,
        BW_CAPTION,
        BW_VALUE,
        SEPARATOR,
        ED_MARK,
        LABEL_COUNT
    };

    QLabel* label(ELabel which) const { return _labels.value(which); }
    // The whole line as shown (visible labels only).
    QString lineText() const;
    // "<mantissa> <prefix><Hz>", the mantissa floored to two decimals.
    static QString valueText(double value);

public slots:
    void slotLangLoaded();
    void slotRangeUpdated();
    void slotChangedBandwidthIdx();
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotChangedElDelayValue();

protected:
    // The labels, empty but for the separator.
    explicit AScanParamsIndicator(QWidget* parent);

    // Stores and checks the sources, connects their signals and shows or hides "ED" at once.
    void bindServices(ZData::VNA::AVNACalibration* calib, ZData::VNA::AVNADataScan* ds, ZData::DS::ARangeWindow* range,
                      ZData::Abstract::ASRangeDeviceParams* dp);
    // A post-process bit of the data scan changed (the electrical delay's bit shows or hides "ED").
    void postProcessChanged(quint16 changing_pp);

private:
    void initFont();
    void initWidget();
    QLabel* addLabel(const QColor& colour);
    void updateRange();
    void updateBandwidth();
    void updateElDelay();

    QPointer<ZData::VNA::AVNACalibration> _calib;
    QPointer<ZData::VNA::AVNADataScan> _ds;
    QPointer<ZData::DS::ARangeWindow> _range;
    QPointer<ZData::Abstract::ASRangeDeviceParams> _dp;
    QFont _font;
    QVector<QLabel*> _labels;
};

} // namespace Components
} // namespace Ui
