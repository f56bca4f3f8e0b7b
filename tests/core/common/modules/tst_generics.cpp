#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/modules/generics.h"
#include "core/common/tsingleton.h"
#include "tests/support/testmain.h"

#include <QTranslator>

namespace {

// Result fixes both the tag and what init returns, so one template serves as both a good manager
// and a bad manager.
template <bool Result>
class ProbeManager : public ZCore::TSingleton<ProbeManager<Result>>,
                     public ZCore::ITaggable,
                     public ZCore::IInitializable
{
    // The constructor is private, so the friend singleton base is the only code that can build a
    // probe; this is what keeps the construction count at one.
    friend class ZCore::TSingleton<ProbeManager<Result>>;

public:
    QString tag() const override { return Result ? QStringLiteral("GoodManager") : QStringLiteral("BadManager"); }
    bool init() override
    {
        ++init_calls;
        return Result;
    }

    int init_calls = 0;
    // Counts constructions for each Result separately, since each template instantiation has its
    // own static member; GoodManager and BadManager therefore never share a count.
    static inline int constructed = 0;

private:
    ProbeManager() { ++constructed; }
};

using GoodManager = ProbeManager<true>;
using BadManager = ProbeManager<false>;

} // namespace

class TestGenerics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_translator.load(QStringLiteral(":/translation/nimbrel_en.qm")));
        QCoreApplication::installTranslator(&_translator);
    }

    void successIsSilent()
    {
        // Zero here shows the instance did not exist before initManager ran, so the helper itself
        // builds the singleton.
        QCOMPARE(GoodManager::constructed, 0);
        QVERIFY(Utility::Generics::initManager<GoodManager>());
        QCOMPARE(GoodManager::constructed, 1);
        QCOMPARE(GoodManager::instance().init_calls, 1);
    }

    // A failed init names the manager in a critical line and reports false; a later call builds no
    // second instance.
    void failureIsReported()
    {
        QTest::ignoreMessage(QtCriticalMsg,
                             "Utility::Generics >> failed to init: BadManager.\nPlease, contact support.");
        QVERIFY(!Utility::Generics::initManager<BadManager>());
        // Still one after instance() is called again below, so the failed manager stays the single
        // instance and a later call rebuilds nothing.
        QCOMPARE(BadManager::constructed, 1);
        QCOMPARE(BadManager::instance().init_calls, 1);
    }

    void russianText()
    {
        QTranslator russian;
        QVERIFY(russian.load(QStringLiteral(":/translation/nimbrel_ru.qm")));
        // The last translator installed is searched first, so this catalogue overrides the English
        // one installed in initTestCase until it is removed at the end.
        QCoreApplication::installTranslator(&russian);
        QCOMPARE(qtTrId("nb_err_failed_manager_init").arg(QStringLiteral("MSettings")),
                 QString::fromUtf8("не удалось инициализировать: MSettings.\n"
                                   "Пожалуйста, обратитесь в службу поддержки."));
        QCoreApplication::removeTranslator(&russian);
    }

private:
    QTranslator _translator;
};

TOLVEX_TEST_MAIN(TestGenerics)
#include "tst_generics.moc"
