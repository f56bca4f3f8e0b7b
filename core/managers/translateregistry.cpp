/*
 * Fills the registry's translated texts from whatever catalogue is installed, by looking each one
 * up through qtTrId. Composite units are then built by joining the prefixes and units just read.
 * init() only logs. All texts are written in one pass of slotRetranslate(), so readers see a
 * complete set for one language after each call.
 */
#include "core/managers/translateregistry.h"

#include <QDebug>

namespace ZCore {
namespace LM {

QString TranslateRegistry::tag() const
{
    return QStringLiteral("TranslateRegistry");
}

bool TranslateRegistry::init()
{
    // Logs and returns true without reading any text, so every member stays empty until
    // slotRetranslate() first runs.
    qDebug().noquote() << tag() << ">> init..";
    return true;
}

void TranslateRegistry::slotRetranslate()
{
    // Each lookup reads the catalogue installed at the moment of the call. An id the catalogue
    // does not translate comes back from qtTrId as the id text itself.
    prefixes.pico = qtTrId("nb_units_pico");
    prefixes.nano = qtTrId("nb_units_nano");
    prefixes.micro = qtTrId("nb_units_micro");
    prefixes.milli = qtTrId("nb_units_milli");
    prefixes.kilo = qtTrId("nb_units_kilo");
    prefixes.mega = qtTrId("nb_units_mega");
    prefixes.giga = qtTrId("nb_units_giga");
    prefixes.tera = qtTrId("nb_units_tera");
    prefixes.peta = qtTrId("nb_units_peta");
    prefixes.exa = qtTrId("nb_units_exa");

    units.celsius = qtTrId("nb_units_celcius");
    units.decibel = qtTrId("nb_units_decibel");
    units.decibel_milli_watt = qtTrId("nb_units_decibel_milli_watt");
    units.degree = qtTrId("nb_units_degree");
    units.farad = qtTrId("nb_units_farad");
    units.henry = qtTrId("nb_units_henry");
    units.hertz = qtTrId("nb_units_hertz");
    units.meter = qtTrId("nb_units_meter");
    units.ohm = qtTrId("nb_units_ohm");
    units.pascal = qtTrId("nb_units_pascal");
    units.second = qtTrId("nb_units_second");
    units.siemens = qtTrId("nb_units_siemens");
    units.volt = qtTrId("nb_units_volt");

    // Must come after the prefix and unit blocks, because it joins the values just read. Earlier,
    // it would join the previous language's texts, or empty ones on the first load. Example: a
    // kilo "k" plus a hertz "Hz" gives "kHz", with no separator.
    derived_units.kilo_hertz = prefixes.kilo + units.hertz;
    derived_units.mega_hertz = prefixes.mega + units.hertz;
    derived_units.giga_hertz = prefixes.giga + units.hertz;
    derived_units.nano_henry = prefixes.nano + units.henry;
    derived_units.micro_henry = prefixes.micro + units.henry;
    derived_units.pico_farad = prefixes.pico + units.farad;
    derived_units.nano_farad = prefixes.nano + units.farad;
    derived_units.milli_siemens = prefixes.milli + units.siemens;
    // The one composite with a separator: "dB" + '/' + "m" gives "dB/m".
    derived_units.decibel_per_meter = units.decibel + QLatin1Char('/') + units.meter;
    derived_units.pico_second = prefixes.pico + units.second;
    derived_units.nano_second = prefixes.nano + units.second;
    derived_units.milli_volt = prefixes.milli + units.volt;
    derived_units.milli_pascal = prefixes.milli + units.pascal;

    axis_titles.angle = qtTrId("nb_axis_title_angle");
    axis_titles.distance = qtTrId("nb_axis_title_distance");
    axis_titles.frequency = qtTrId("nb_axis_title_frequency");
    axis_titles.height = qtTrId("nb_axis_title_height");
    axis_titles.level = qtTrId("nb_axis_title_level");
    axis_titles.log_magnitude = qtTrId("nb_axis_title_log_magnitude");
    axis_titles.magnitude = qtTrId("nb_axis_title_magnitude");
    axis_titles.pressure = qtTrId("nb_axis_title_pressure");
    axis_titles.resistance_short = qtTrId("nb_axis_title_resistance_short");
    axis_titles.s21 = qtTrId("nb_axis_title_s21");
    axis_titles.swr = qtTrId("nb_axis_title_swr");
    axis_titles.temperature = qtTrId("nb_axis_title_temperature");
    axis_titles.time = qtTrId("nb_axis_title_time");
    axis_titles.voltage = qtTrId("nb_axis_title_voltage");
    // Assigned after axis_titles.time so the copy already holds the new language. Since it is a
    // copy, it follows time only through the next slotRetranslate().
    axis_title_group_delay = axis_titles.time;

    marks.adm_b = qtTrId("nb_mark_adm_b");
    marks.adm_g = qtTrId("nb_mark_adm_g");
    marks.cap_c = qtTrId("nb_mark_cap_c");
    // These two ids lack the "nb_mark_" prefix the rest of this block uses, so a catalogue must
    // carry them under exactly these names.
    marks.complex_imag = qtTrId("nb_complex_imag");
    marks.complex_real = qtTrId("nb_complex_real");
    marks.group_delay = qtTrId("nb_mark_group_delay");
    marks.imp_r = qtTrId("nb_mark_imp_r");
    marks.imp_x = qtTrId("nb_mark_imp_x");
    marks.ind_l = qtTrId("nb_mark_ind_l");
    marks.mag = qtTrId("nb_mark_mag");
    marks.lmag = qtTrId("nb_mark_lmag");
    marks.loss = qtTrId("nb_mark_loss");
    marks.ph = qtTrId("nb_mark_ph");
    marks.resistance_short = qtTrId("nb_mark_resistance_short");
    marks.swr = qtTrId("nb_mark_swr");
    // These sit outside the Marks struct but are refreshed in the same pass.
    mark_inf = qtTrId("nb_mark_inf");
    mark_no_data = qtTrId("nb_mark_no_data");
}

} // namespace LM
} // namespace ZCore
