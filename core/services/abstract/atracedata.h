#pragma once

// One stored trace of any instrument class: a snapshot of a sweep kept in memory, or the contents
// of a trace file. The class's trace derives from it and holds the point lists.
//
// The trace keeps the bandwidth and reference resistance it was made with (0 until set; a trace
// class without a reference resistance keeps 0); trace files write them. A trace is bound to a
// file once it was read from or written to an existing file; it is then named after the file's
// base name, otherwise "mem_hh.mm.ss". A class may decorate the name (traceName).
//
// Traces are created without a parent; the traces store owns those handed to it.

#include "core/common/tfrequency.h"

#include <QFileInfo>
#include <QObject>
#include <QString>

class QFile;

namespace ZData {
namespace TrM {

class ATraceData : public QObject
{
    Q_OBJECT

public:
    ATraceData(quint32 points, const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop);
    ~ATraceData() override = default;

    virtual void setStart(const ZCommon::TFrequency& start);
    virtual void setStop(const ZCommon::TFrequency& stop);
    virtual const ZCommon::TFrequency& getStart() const { return _start; }
    virtual const ZCommon::TFrequency& getStop() const { return _stop; }
    virtual void setSpan(const ZCommon::TFrequency& span) { _span = span; }
    virtual const ZCommon::TFrequency& getSpan() const { return _span; }

    virtual void setPoints(quint32 points) { _points = points; }
    virtual quint32 getPoints() const { return _points; }
    void setBandwidth(quint32 bandwidth_hz) { _bandwidth = bandwidth_hz; }
    quint32 getBandwidth() const { return _bandwidth; }
    void setRefResist(quint16 ohm) { _ref_resist = ohm; }
    quint16 getRefResist() const { return _ref_resist; }

    // Binds the trace to the file, but only when the file exists; otherwise nothing changes.
    void setFile(const QFile& file);
    void setFile(const QString& path);
    QFileInfo getFileInfo() const { return _file; }
    // The bound file exists.
    bool isLoadedFromFile() const;
    // Absolute path of the bound file (asserts that there is one).
    QString getFilePath() const;

    // Name from the bound file's base name (asserts that there is one).
    void setNameFromFile();
    // "mem_" and the current local time "hh.mm.ss".
    virtual void setMemoryName();
    const QString& getName() const { return _name; }

Q_SIGNALS:
    // Emitted by the traces service once this memory trace has been written to a file.
    void signalSavedMemoryFile();

protected:
    // The displayed name for a base name; the base name itself unless a class decorates it.
    virtual QString traceName(const QString& base_name) const;

private:
    ZCommon::TFrequency _start;
    ZCommon::TFrequency _stop;
    ZCommon::TFrequency _span;
    quint32 _points = 0;
    quint32 _bandwidth = 0;
    quint16 _ref_resist = 0;
    QFileInfo _file;
    QString _name;
};

} // namespace TrM
} // namespace ZData
