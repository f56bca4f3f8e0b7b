#pragma once

// PR chart views bound to the VNA_PR device class for chart tests: view i sits in corner i (UL, UR,
// DL, DR) and, as the UI configurator does for the main window's views, every view is loaded when
// the VNA_PR class becomes active and unloaded when another class does.
//
//   TolvexTest::PRClassViews _views;          // a test member, empty until create()
//   _views.create(2, QSize(640, 480));         // in initTestCase, after the managers are up
//   ZPRChartView& ul = *_views[0];
//   for (ZPRChartView* v : _views) ...
//   _views.clear();                            // in cleanupTestCase (the destructor does it too)
//
// Header only: it needs the chart layer, which the test support library does not link.

#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"

#include <QObject>
#include <QSize>
#include <QVector>

#include <memory>

namespace TolvexTest {

class PRClassViews
{
public:
    PRClassViews() = default;
    PRClassViews(const PRClassViews&) = delete;
    PRClassViews& operator=(const PRClassViews&) = delete;
    ~PRClassViews() { clear(); }

    void create(int count, const QSize& size)
    {
        clear();
        for (int corner = 0; corner < count; ++corner) {
            auto* view = new ZChart::PR::ZPRChartView(nullptr);
            view->setChartArrange(corner);
            view->resize(size);
            _views.append(view);
        }
        _context.reset(new QObject());
        QObject::connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset,
                         _context.get(), [this](ZData::EDeviceClasses device_class) {
                             for (ZChart::PR::ZPRChartView* v : _views) {
                                 if (device_class == ZData::EDeviceClasses::VNA_PR)
                                     v->load();
                                 else if (v->isLoaded())
                                     v->unload();
                             }
                         });
    }

    // Stops following the class, then deletes the views.
    void clear()
    {
        _context.reset();
        qDeleteAll(_views);
        _views.clear();
    }

    ZChart::PR::ZPRChartView* operator[](int i) const { return _views.at(i); }
    int size() const { return _views.size(); }
    QVector<ZChart::PR::ZPRChartView*>::const_iterator begin() const { return _views.cbegin(); }
    QVector<ZChart::PR::ZPRChartView*>::const_iterator end() const { return _views.cend(); }

private:
    QVector<ZChart::PR::ZPRChartView*> _views;
    // The receiver of the class-switch connection: the connection dies with it.
    std::unique_ptr<QObject> _context;
};

} // namespace TolvexTest
