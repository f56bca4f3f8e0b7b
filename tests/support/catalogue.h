#pragma once

// Installs one of the compiled translation catalogues (":/translation/nimbrel_<lang>.qm") on the
// application for as long as it lives. The test binary must link tolvex_resources.

#include <QString>
#include <QTranslator>

namespace TolvexTest {

class ScopedCatalogue
{
public:
    // lang: "en" or "ru". isLoaded() tells whether the catalogue was found and installed.
    explicit ScopedCatalogue(const QString& lang);
    ~ScopedCatalogue();
    ScopedCatalogue(const ScopedCatalogue&) = delete;
    ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;

    bool isLoaded() const { return _loaded; }

private:
    QTranslator _translator;
    bool _loaded = false;
};

} // namespace TolvexTest
