#pragma once

#include <QDebug>
#include <QString>

// A failed check logs a warning and execution continues. __FILE__ is relative to the source root
// (the build maps the source prefix away).
#define Z_ASSERT(expression)                                                                      \
    do {                                                                                          \
        if (!(expression)) {                                                                      \
            qWarning().noquote() << "Z_ASSERT"                                                    \
                                 << QStringLiteral("%1 @ %2\nfailed expression: %3")              \
                                        .arg(QStringLiteral(__FILE__))                            \
                                        .arg(__LINE__)                                            \
                                        .arg(QStringLiteral(#expression));                        \
        }                                                                                         \
    } while (false)
