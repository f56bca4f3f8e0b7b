/*
 * Loads a translation catalogue from the resources and installs it on the application, removing it
 * on destruction only when installation succeeded.
 */
#include "tests/support/catalogue.h"

#include <QCoreApplication>

namespace TolvexTest {

ScopedCatalogue::ScopedCatalogue(const QString& lang)
{
    // && short-circuits: a failed load skips installation and leaves _loaded false.
    _loaded = _translator.load(QStringLiteral(":/translation/nimbrel_%1.qm").arg(lang))
              && QCoreApplication::installTranslator(&_translator);
}

ScopedCatalogue::~ScopedCatalogue()
{
    if (_loaded)
        QCoreApplication::removeTranslator(&_translator);
}

} // namespace TolvexTest
