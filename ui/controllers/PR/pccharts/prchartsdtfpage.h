#pragma once

// The window (start, stop, centre, span), domain (time or distance) and velocity factor of the DTF
// chart. Applies field by field on a confirmed edit (Return, Up/Down, leaving an edited field) or a
// domain change, then reloads so the fields show what the configuration clamped and adjusted.
// Texts that are no number change nothing; the velocity factor written is always in [0.1, 1.0].

#include "ui/controllers/PR/pccharts/prchartsbasepage.h"

#include <QList>

class QComboBox;

namespace Ui {
namespace Components {
class ClampedLineEdit;
class ZDoubleValidator;
} // namespace Components
namespace PR {
namespace PgCharts_Page {

class PRChartsDTFPage : public PRChartsBasePage
{
    Q_OBJECT

public:
    PRChartsDTFPage(QWidget* main_window, const QString& key);
    ~PRChartsDTFPage() override;

public Q_SLOTS:
    void slotDomainChanged(int domain_val);
    void slotStartChanged(double new_val);
    void slotStopChanged(double new_val);
    void slotCenterChanged(double new_val);
    void slotSpanChanged(double new_val);
    void slotVFChanged(double new_val);

protected:
    void buildUI() override;
    void loadConnections() override;
    void loadConfig() override;
    void updateState() override;
    void retranslate() override;

private:
    void updateUnits();
    // The edit's text as a number ("," "." "'" as the decimal point); false when it is none.
    bool readNumber(Components::ClampedLineEdit* edit, double* value) const;
    void connectEdit(Components::ClampedLineEdit* edit, void (PRChartsDTFPage::*slot)(double));

    QLabel* _l_title = nullptr;
    QLabel* _l_start = nullptr;
    QLabel* _l_stop = nullptr;
    QLabel* _l_center = nullptr;
    QLabel* _l_span = nullptr;
    QLabel* _l_domain = nullptr;
    QLabel* _l_vf = nullptr;
    QList<QWidget*> _unit_labels;
    QComboBox* _comb_domain = nullptr;
    Components::ClampedLineEdit* _le_start = nullptr;
    Components::ClampedLineEdit* _le_stop = nullptr;
    Components::ClampedLineEdit* _le_center = nullptr;
    Components::ClampedLineEdit* _le_span = nullptr;
    Components::ClampedLineEdit* _le_vf = nullptr;
    // One validator per window edit, its range updated on every load.
    QList<Components::ZDoubleValidator*> _window_validators;
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
