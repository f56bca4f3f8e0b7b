#pragma once

// Chart views of one device class for chart tests: view i sits in corner i (UL, UR, BL, BR) and, as
// the UI configurator does for the main window's views, every view is loaded when the class becomes
// active and unloaded when another class does. PRClassViews and VRClassViews name it per class.
//
//   TolvexTest::VRClassViews _views;           // a test member, empty until create()
//   _views.create(2, QSize(640, 480));         // in initTestCase, after the managers are up
//   ZVRChartView& ul = *_views[0];
//   for (ZVRChartView* v : _views) ...
//   _views.clear();                            // in cleanupTestCase (the destructor does it too)
//
// Header only: it needs the chart layer, which the test support library does not link.

#include "core/common/enums.h"
#include "core/configurator/appconfigurator.h"

#include <QObject>
#include <QSize>
#include <QVector>

#include <memory>

namespace TolvexTest {

template <typename View, ZData::EDeviceClasses DeviceClass>
class ClassViews
{
public:
    ClassViews() = default;
    ClassViews(const ClassViews&) = delete;
    ClassViews& operator=(const ClassViews&) = delete;
    ~ClassViews() { clear(); }

    void create(int count, const QSize& size)
    {
        clear();
        for (int corner = 0; corner < count; ++corner) {
            auto* view = new View(nullptr);
            view->setChartArrange(corner);
            view->resize(size);
            _views.append(view);
        }
        _context.reset(new QObject());
        QObject::connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset,
                         _context.get(), [this](ZData::EDeviceClasses device_class) {
                             for (View* v : _views) {
                                 if (device_class == DeviceClass)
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

    View* operator[](int i) const { return _views.at(i); }
    int size() const { return _views.size(); }
    typename QVector<View*>::const_iterator begin() const { return _views.cbegin(); }
    typename QVector<View*>::const_iterator end() const { return _views.cend(); }

private:
    QVector<View*> _views;
    // The receiver of the class-switch connection: the connection dies with it.
    std::unique_ptr<QObject> _context;
};

} // namespace TolvexTest
