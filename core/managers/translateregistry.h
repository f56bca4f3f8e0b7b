#pragma once

// The short translated texts that charts, markers, indicators and pages need again and again: SI
// prefixes, unit symbols, composite units, axis titles and marker readout labels.
//
// Readers take instance() and copy the member they need whenever they build a text; a component
// that keeps such a text re-reads it when MLocalization emits signalLoadedLang. The localisation
// manager calls slotRetranslate() after installing a catalogue and before that signal, so the
// registry already holds the new language when any listener runs. Nobody but slotRetranslate()
// writes a member. Every member is empty until the first successful language load.

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QObject>
#include <QString>

namespace ZCore {
namespace LM {

class TranslateRegistry : public QObject, public TSingleton<TranslateRegistry>, public ITaggable, public IInitializable
{
    Q_OBJECT
    friend class TSingleton<TranslateRegistry>;

public:
    QString tag() const override;
    // Changes no text.
    bool init() override;

    struct Prefixes
    {
        QString pico;
        QString nano;
        QString micro;
        QString milli;
        QString kilo;
        QString mega;
        QString giga;
        QString tera;
        QString peta;
        QString exa;
    };

    struct Units
    {
        QString celsius;
        QString decibel;
        QString decibel_milli_watt;
        QString degree;
        QString farad;
        QString henry;
        QString hertz;
        QString meter;
        QString ohm;
        QString pascal;
        QString second;
        QString siemens;
        QString volt;
    };

    // Prefix and unit joined (no separator), decibel_per_meter as "<dB>/<m>".
    struct DerivedUnits
    {
        QString kilo_hertz;
        QString mega_hertz;
        QString giga_hertz;
        QString nano_henry;
        QString micro_henry;
        QString pico_farad;
        QString nano_farad;
        QString milli_siemens;
        QString decibel_per_meter;
        QString pico_second;
        QString nano_second;
        QString milli_volt;
        QString milli_pascal;
    };

    struct AxisTitles
    {
        QString angle;
        QString distance;
        QString frequency;
        QString height;
        QString level;
        QString log_magnitude;
        QString magnitude;
        QString pressure;
        QString resistance_short;
        QString s21;
        QString swr;
        QString temperature;
        QString time;
        QString voltage;
    };

    struct Marks
    {
        QString adm_b;
        QString adm_g;
        QString cap_c;
        QString complex_imag;
        QString complex_real;
        QString group_delay;
        QString imp_r;
        QString imp_x;
        QString ind_l;
        QString mag;
        QString lmag;
        QString loss;
        QString ph;
        QString resistance_short;
        QString swr;
    };

    Prefixes prefixes;
    Units units;
    DerivedUnits derived_units;
    AxisTitles axis_titles;
    // Value-axis title of the group-delay chart; always a copy of axis_titles.time.
    QString axis_title_group_delay;
    Marks marks;
    QString mark_inf;
    QString mark_no_data;

public Q_SLOTS:
    // Re-reads every text from the installed catalogue and rebuilds the composite ones.
    void slotRetranslate();

private:
    TranslateRegistry() = default;
    ~TranslateRegistry() override = default;
};

} // namespace LM
} // namespace ZCore
