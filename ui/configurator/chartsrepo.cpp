/*
 * Holds a fixed arrangement table: init() maps every device class to an id equal to its value,
 * builds the twelve arrangements once, and files the full list or a subset of it under each
 * class's id. chartArranges() then hands out copies, falling back to id 0.
 */
#include "ui/configurator/chartsrepo.h"

#include <QDebug>

namespace UI {
namespace UIConfig {

namespace {

const QString PICTURE_1 = QStringLiteral(":/arrange/images/arrangement/charts_1.png");
const QString PICTURE_2 = QStringLiteral(":/arrange/images/arrangement/charts_2.png");
const QString PICTURE_3 = QStringLiteral(":/arrange/images/arrangement/charts_3.png");
const QString PICTURE_3_HALF = QStringLiteral(":/arrange/images/arrangement/charts_3_half.png");
const QString PICTURE_4 = QStringLiteral(":/arrange/images/arrangement/charts_4.png");
const QString PICTURE_4_CROSS = QStringLiteral(":/arrange/images/arrangement/charts_4_cross.png");

// Row -1 is what isHidden() tests, so this cell hides its corner's view.
constexpr ChartArrangeCell HIDDEN{-1, 0, 0, 0};

ChartArrangeCell cell(int row, int column, int row_span, int column_span)
{
    // Narrows every value to qint8; all values in the table fit.
    return ChartArrangeCell{qint8(row), qint8(column), qint8(row_span), qint8(column_span)};
}

// The twelve arrangements, in table order. Spans across the charts' line equal the number of
// charts (row 1: UL 0,0,1,2), as the grid has always been laid out.
QVector<ChartArrange> buildArrangements()
{
    // Each entry lists the cells for UL, UR, BL and BR, then the picture and its rotation; rotated
    // entries reuse one picture, e.g. entry 2 turns the two-row picture by 90 degrees for two
    // side-by-side columns.
    return {
        {{cell(0, 0, 1, 1), HIDDEN, HIDDEN, HIDDEN}, PICTURE_1, 0},
        {{cell(0, 0, 1, 2), cell(1, 0, 1, 2), HIDDEN, HIDDEN}, PICTURE_2, 0},
        {{cell(0, 0, 2, 1), cell(0, 1, 2, 1), HIDDEN, HIDDEN}, PICTURE_2, 90},
        {{cell(0, 0, 1, 3), cell(1, 0, 1, 3), cell(2, 0, 1, 3), HIDDEN}, PICTURE_3, 0},
        {{cell(0, 0, 3, 1), cell(0, 1, 3, 1), cell(0, 2, 3, 1), HIDDEN}, PICTURE_3, 90},
        {{cell(0, 0, 1, 2), HIDDEN, cell(1, 0, 1, 1), cell(1, 1, 1, 1)}, PICTURE_3_HALF, 0},
        {{cell(0, 0, 1, 1), cell(0, 1, 2, 1), cell(1, 0, 1, 1), HIDDEN}, PICTURE_3_HALF, 90},
        {{cell(0, 0, 1, 1), cell(0, 1, 1, 1), cell(1, 0, 1, 2), HIDDEN}, PICTURE_3_HALF, 180},
        {{cell(0, 0, 2, 1), cell(0, 1, 1, 1), HIDDEN, cell(1, 1, 1, 1)}, PICTURE_3_HALF, 270},
        {{cell(0, 0, 1, 4), cell(1, 0, 1, 4), cell(2, 0, 1, 4), cell(3, 0, 1, 4)}, PICTURE_4, 0},
        {{cell(0, 0, 4, 1), cell(0, 1, 4, 1), cell(0, 2, 4, 1), cell(0, 3, 4, 1)}, PICTURE_4, 90},
        {{cell(0, 0, 1, 1), cell(0, 1, 1, 1), cell(1, 0, 1, 1), cell(1, 1, 1, 1)}, PICTURE_4_CROSS, 0},
    };
}

} // namespace

QString ChartsRepo::tag() const
{
    static const QString text = QStringLiteral("ChartsRepo");
    return text;
}

bool ChartsRepo::init()
{
    // The filled table doubles as the flag that marks init() as done.
    if (!_arrange_sets.isEmpty())
        return true;
    qDebug().noquote() << tag() << ">> init..";

    // Class i gets id i.
    for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i)
        _config_ids.insert(ZData::EDeviceClasses(i), quint16(i));

    const QVector<ChartArrange> all = buildArrangements();
    QVector<ChartArrange> ssa = all;
    // Drops entry 5 (UL across the top, BL and BR below, UR hidden), so SSA has eleven
    // arrangements and its index 5 is the 90-degree half layout.
    ssa.removeAt(5);

    _arrange_sets.insert(configId(ZData::EDeviceClasses::DEFAULT), {all.at(0)});
    _arrange_sets.insert(configId(ZData::EDeviceClasses::VNA_VR), all);
    _arrange_sets.insert(configId(ZData::EDeviceClasses::VNA_PR), all);
    _arrange_sets.insert(configId(ZData::EDeviceClasses::LINNET_TEST), {all.at(3)});
    _arrange_sets.insert(configId(ZData::EDeviceClasses::SSA), ssa);
    _arrange_sets.insert(configId(ZData::EDeviceClasses::ALT), {all.at(11)});
    return true;
}

quint16 ChartsRepo::configId(ZData::EDeviceClasses device_class) const
{
    return _config_ids.value(device_class, 0);
}

QVector<ChartArrange> ChartsRepo::chartArranges(quint16 config_id) const
{
    const auto it = _arrange_sets.constFind(config_id);
    if (it != _arrange_sets.constEnd())
        return it.value();
    // Before init() this is also an empty vector, since id 0 is absent.
    return _arrange_sets.value(0);
}

} // namespace UIConfig
} // namespace UI
