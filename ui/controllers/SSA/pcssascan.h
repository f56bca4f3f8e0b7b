#pragma once

// Controller::SSA::PCSSAScan — the scan page of the SSA class (p_ssa_scan): start, stop, center
// and span of one scan range in MHz, its resolution bandwidth, its RF input and its scan mode.
//
// The page edits the range of the chart view selected in the main window (the range whose number
// is the view's corner, ZSSAChartView::getTargetScanRange) and follows the selection; the range is
// looked up anew at each use. Until a view is selected the page is unbound and changes nothing.
//   - The four frequency fields (Abstract::ScanRangeFields) act at once: the range clamps and
//     reconciles, the page shows the result in all four (a focused field keeps its text). A text
//     that is no number changes nothing and the fields show the range again.
//   - A bandwidth, RF input or scan mode waits for the sweep: the combo is disabled, the value is
//     applied to the range that was the target when it was picked once the sweep rests
//     (runWhenSweepRests with requestRewind(range)), the sweep resumes and the combo is enabled.
//     Without a bound view a pick is not applied and the combo shows its previous row again.
//   - Changes still waiting are dropped when the page unloads and when the link (serial or TCP)
//     closes; the combos are then enabled and show the range again.
//   - Bandwidth and RF-input lists come from the instrument's options (BW, RFI, RFP).

#include "core/common/enums.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QMetaObject>
#include <QPointer>

class QComboBox;

namespace ZChart {
namespace SSA {
class ZSSAChartView;
} // namespace SSA
} // namespace ZChart

namespace ZData {
namespace SSA {
class SSSADataScan;
class SSSADeviceParams;
namespace DS {
class SSARangeSliced;
} // namespace DS
} // namespace SSA
} // namespace ZData

namespace Controller {
namespace Abstract {
class ScanRangeFields;
} // namespace Abstract

namespace SSA {

class PCSSAScan : public Abstract::APgController
{
    Q_OBJECT

public:
    // What the text handed to slotParseScanRangeOptions holds.
    enum class EParseScanRangeOptions : quint8 {
        START = 0,
        STOP = 1,
        CENTER = 2,
        SPAN = 3,
    };
    Q_ENUM(EParseScanRangeOptions)

    PCSSAScan(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCSSAScan() override;

    void initDependencies() override;
    void initPage() override;
    bool load() override;

    // For tests and neighbours.
    ZChart::SSA::ZSSAChartView* selectedChartView() const;
    ZData::SSA::DS::SSARangeSliced* boundScanRange() const;
    Abstract::ScanRangeFields* rangeFields() const { return _range_fields; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void updateUI() override;

public Q_SLOTS:
    void slotRetranslate() override;
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotRangeUpdated();
    void slotParseScanRangeOptions(QString source_text, Controller::SSA::PCSSAScan::EParseScanRangeOptions option);
    void slotUiBWIndexChanged(int new_index);
    void slotChangedBWIndex();
    void slotUiRFIIndexChanged(int new_index);
    void slotChangedRFIIndex();
    void slotUiScanModeChanged(int new_index);
    void slotChangedScanMode();
    void slotSelectedNewChartView();

private:
    enum ECombo : int { BANDWIDTH = 0, RF_INPUT = 1, SCAN_MODE = 2, COMBOS = 3 };

    // The range of the selected view; null (without a message) when no view is selected.
    ZData::SSA::DS::SSARangeSliced* targetRange() const;
    void connectScanRange();
    void disconnectScanRange();
    void fillBandwidths();
    void retranslateBandwidths();
    void fillRFInputs();
    void retranslateRFInputs();

    QComboBox* combo(ECombo which) const;
    // Shows row in the combo with its signals blocked and remembers it as the combo's row.
    void showRow(ECombo which, int row);
    // A picked row: applied to the target range when the sweep rests.
    void deferChange(ECombo which, int new_index);
    // Drops the changes still waiting, enables the combos and shows the range again.
    void dropPendingChanges();

    QPointer<ZChart::SSA::ZSSAChartView> _selected_chartview;
    QPointer<ZData::SSA::DS::SSARangeSliced> _scan_range;
    bool _disconnecting_range = false;
    QMetaObject::Connection _chartview_destroyed_connection;
    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    ZData::SSA::SSSADeviceParams* _ssa_dp = nullptr;
    Abstract::ScanRangeFields* _range_fields = nullptr;
    // Context of the changes waiting for the sweep: deleting it drops them.
    QObject* _pending_changes = nullptr;
    // The row each combo showed last (restored when a pick cannot be applied).
    int _shown_rows[COMBOS] = {-1, -1, -1};
    QList<QMetaObject::Connection> _link_connections;
};

} // namespace SSA
} // namespace Controller
