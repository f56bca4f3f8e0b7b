#pragma once

// PRScanParamsIndicator — status-bar line of the PR class with the sweep settings: "Start: … Stop: …
// Points: … BW: …", then a red "ED" after " | " while an electrical delay other than 0 ps is applied.
// The PR scan page builds it and puts it in sb_main; the indicator reads the services again on every
// update (range changes, bandwidth index or list, post-processing, language loads) and keeps no
// values of its own. Null services leave their part of the line blank.

#include "core/common/enums.h"
#include "core/services/PR/prtypes.h"

#include <QFont>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QLabel;

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
class SPRDeviceParams;
namespace DS {
class PRRangeSliced;
}
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {

class PRScanParamsIndicator : public QWidget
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

    PRScanParamsIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds,
                          ZData::PR::SPRDeviceParams* pr_dp, QWidget* parent);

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
    void slotScanChangedPostProcess(ZData::PR::EPRScanPP changing_pp);
    void slotChangedElDelayValue();

private:
    void initFont();
    void initWidget();
    void loadConnections();
    QLabel* addLabel(const QColor& colour);
    void updateRange();
    void updateBandwidth();
    void updateElDelay();

    QPointer<ZData::PR::SPRCalibration> _pr_calib;
    QPointer<ZData::PR::SPRDataScan> _pr_ds;
    QPointer<ZData::PR::DS::PRRangeSliced> _pr_ds_range;
    QPointer<ZData::PR::SPRDeviceParams> _pr_dp;
    QFont _font;
    QVector<QLabel*> _labels;
};

} // namespace PR
} // namespace Components
} // namespace Ui
