// Numeric fields: clamping on Return, stepping with Up/Down, focus-out commits, signs, separators
// under any locale, and the int limits.

#include "tests/support/testmain.h"

#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"

#include <QIntValidator>
#include <QLocale>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>

using Ui::Components::ClampedLineEdit;
using Ui::Components::ZDoubleValidator;
using Ui::Components::ZFreqLineEdit;

namespace {

// The int limits used by the boundary rows. With double(kIntMax) as a field's top, the range
// reaches the edge of int, so stepping past it must stop at the limit and not wrap round.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// A field of the given kind with its validator: "double" (ZDoubleValidator), "int" (QIntValidator),
// "freq" (ZFreqLineEdit over a ZDoubleValidator), "freq-int" (ZFreqLineEdit over a QIntValidator),
// "none" (no validator).
ClampedLineEdit* makeField(const QString& kind, double bottom, double top, int decimals, QWidget* parent)
{
    // "freq" and "freq-int" both start with "freq", so both get a ZFreqLineEdit; every other kind
    // gets a plain ClampedLineEdit.
    ClampedLineEdit* field = kind.startsWith(QLatin1String("freq")) ? new ZFreqLineEdit(parent)
                                                                     : new ClampedLineEdit(parent);
    // The validator is parented to the field and goes with it. "none" matches neither branch and
    // leaves the field without a validator, which the "no validator" row expects a warning for.
    if (kind == QLatin1String("double") || kind == QLatin1String("freq"))
        field->setValidator(new ZDoubleValidator(bottom, top, decimals, field));
    else if (kind == QLatin1String("int") || kind == QLatin1String("freq-int"))
        field->setValidator(new QIntValidator(int(bottom), int(top), field));
    // init() wires the field's own handlers. rejectedKeystrokeClamps shows that a field without it
    // ignores a refused keystroke but still clamps on Return.
    field->init();
    return field;
}

} // namespace

// Tests of ClampedLineEdit and ZDoubleValidator: commits by key, refused keystrokes, focus-out
// commits, setValue while focused, separators under a comma locale, and the validator's range
// setters.
class TestClampedLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyCommits_data();
    void keyCommits();
    void rejectedKeystrokeClamps();
    void focusOutCommitsTypedText_data();
    void focusOutCommitsTypedText();
    void setValueWaitsForFocusOut();
    void separatorsUnderCommaLocale();
    void validatorRangeKeepsDecimals();
};

// Each row builds a field, sets its text, presses one key, and states the text afterwards, how
// many returnPressed signals come, and the warning expected, if any.
void TestClampedLineEdit::keyCommits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<float>("step");
    QTest::addColumn<bool>("show_sign");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("emits");
    QTest::addColumn<QString>("warning");

    // Keys are kept as int in the table and cast back to Qt::Key when pressed.
    const int ret = Qt::Key_Return;
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    // An empty warning means no message is expected.
    const QString none;
    // clang-format off
    QTest::newRow("comma above top, Return")   << "double" << 0.0 << 5.0   << 2 << 5.0f << false << "7,25" << ret  << "5.00" << 1 << none;
    // The apostrophe is read as a decimal separator like the comma: 7'25 is 7.25, above top 5, so
    // it becomes 5.00.
    QTest::newRow("Enter clamps like Return")  << "double" << 0.0 << 5.0   << 2 << 5.0f << false << "7'25" << int(Qt::Key_Enter) << "5.00" << 1 << none;
    // 1.5 + 5 = 6.5, written with 2 decimals as 6.50.
    QTest::newRow("Up adds the step")          << "double" << 0.0 << 100.0 << 2 << 5.0f << false << "1.5"  << up   << "6.50" << 1 << none;
    // 2 - 5 = -3, below bottom 0, so it becomes 0.00.
    QTest::newRow("Down clamps to bottom")     << "double" << 0.0 << 100.0 << 2 << 5.0f << false << "2.00" << down << "0.00" << 1 << none;
    // 99 + 5 = 104 is clamped to top 100 and written with the field's 1 decimal.
    QTest::newRow("Up clamps to top")          << "double" << 0.0 << 100.0 << 1 << 5.0f << false << "99"   << up   << "100.0" << 1 << none;
    // With bottom 10 above top 5, the bottom wins: 7 becomes 10.00.
    QTest::newRow("bottom above top")          << "double" << 10.0 << 5.0  << 2 << 5.0f << false << "7"    << ret  << "10.00" << 1 << none;
    // show_sign puts a plus even on zero.
    QTest::newRow("sign on zero, decimals")    << "double" << -5.0 << 5.0  << 2 << 5.0f << true  << "0"    << ret  << "+0.00" << 1 << none;
    QTest::newRow("sign on negative")          << "double" << -5.0 << 5.0  << 2 << 5.0f << true  << "-1.25" << ret << "-1.25" << 1 << none;
    // Text that is not a number stays as it is. Return still emits once and logs a warning, while
    // Up in the next row emits nothing.
    QTest::newRow("not a number, Return")      << "double" << 0.0 << 5.0   << 2 << 5.0f << false << "abc"  << ret  << "abc"  << 1
        << "ClampedLineEdit >> ZDoubleValidator was used but value cannot be casted to double type: abc";
    QTest::newRow("not a number, Up")          << "double" << 0.0 << 5.0   << 2 << 5.0f << false << "abc"  << up   << "abc"  << 0
        << "ClampedLineEdit >> change value can't parse given text as double: abc";
    QTest::newRow("frequency field")           << "freq"   << 0.0 << 5.0   << 2 << 5.0f << false << "7,25" << ret  << "5.00" << 1 << none;
    // A frequency field over an int validator warns and leaves 7 in place, although the top is 5.
    QTest::newRow("frequency field, int validator") << "freq-int" << 0.0 << 5.0 << 0 << 5.0f << false << "7" << ret << "7" << 1
        << "ClampedLineEdit >> QDoubleValidator is not set";
    // Without a validator nothing is clamped: 7 stays, and Return still emits.
    QTest::newRow("no validator")              << "none"   << 0.0 << 5.0   << 0 << 5.0f << false << "7"    << ret  << "7"    << 1
        << "ClampedLineEdit >> validator is not set";
    // 007 is read as 7, and the 0.2 step leaves the int field at 7, written without leading zeros.
    QTest::newRow("int, fractional step")      << "int"    << 0.0 << 100.0 << 0 << 0.2f << false << "007"  << up   << "7"    << 1 << none;
    QTest::newRow("int, Down")                 << "int"    << 0.0 << 100.0 << 0 << 5.0f << false << "3"    << down << "0"    << 1 << none;
    QTest::newRow("int, sign on zero")         << "int"    << -5.0 << 5.0  << 0 << 5.0f << true  << "0"    << ret  << "+0"   << 1 << none;
    QTest::newRow("int, bottom above top")     << "int"    << 10.0 << 5.0  << 0 << 5.0f << false << "7"    << ret  << "10"   << 1 << none;
    // Text beyond the int range is still clamped into the field's range: 99999999999 gives top
    // 100, and the next row gives bottom -5.
    QTest::newRow("int, beyond int, Return")   << "int"    << 0.0 << 100.0 << 0 << 5.0f << false << "99999999999"  << ret << "100" << 1 << none;
    QTest::newRow("int, below int, Return")    << "int"    << -5.0 << 5.0  << 0 << 5.0f << false << "-99999999999" << ret << "-5"  << 1 << none;
    // Up at int max and Down at int min keep the limit and do not overflow into the opposite sign.
    QTest::newRow("int, Up at int max")        << "int"    << 0.0 << double(kIntMax) << 0 << 5.0f << false << "2147483647"  << up   << "2147483647"  << 1 << none;
    QTest::newRow("int, Down at int min")      << "int"    << double(kIntMin) << 0.0 << 0 << 5.0f << false << "-2147483648" << down << "-2147483648" << 1 << none;
    // A step of 1e30 from 0 is far beyond int; the result saturates at int max.
    QTest::newRow("int, huge step")            << "int"    << double(kIntMin) << double(kIntMax) << 0 << 1e30f << false << "0" << up << "2147483647" << 1 << none;
    QTest::newRow("int, not a number, Return") << "int"    << 0.0 << 5.0   << 0 << 5.0f << false << "abc"  << ret  << "abc"  << 1
        << "ClampedLineEdit >> QIntValidator was used but value cannot be casted to int type: abc";
    // Even in an int field, stepping parses the text as double, so the Down warning names the
    // double type.
    QTest::newRow("int, not a number, Down")   << "int"    << 0.0 << 5.0   << 0 << 5.0f << false << "abc"  << down << "abc"  << 0
        << "ClampedLineEdit >> change value can't parse given text as double: abc";
    // clang-format on
}

void TestClampedLineEdit::keyCommits()
{
    QFETCH(QString, kind);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(int, decimals);
    QFETCH(float, step);
    QFETCH(bool, show_sign);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QFETCH(int, emits);
    QFETCH(QString, warning);

    // The window parents the field, so the field goes with it at the end of the row.
    QWidget window;
    ClampedLineEdit* field = makeField(kind, bottom, top, decimals, &window);
    field->setStep(step);
    field->setShowSign(show_sign);
    field->setText(text);
    // The spies are made after setText, so they count only what the key press causes.
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    QSignalSpy finished(field, &QLineEdit::editingFinished);

    // The expected warning must be registered before the key press that logs it. QTest fails the
    // row if the message does not come.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QTest::keyClick(field, Qt::Key(key));

    QCOMPARE(field->text(), expected);
    QCOMPARE(returns.count(), emits);
    // The field handles Return itself: QLineEdit's own commit signals never come on top.
    QCOMPARE(finished.count(), 0);
}

// A keystroke the validator refuses clamps the text already in the field, but only on a field that
// went through init().
void TestClampedLineEdit::rejectedKeystrokeClamps()
{
    QWidget window;
    ClampedLineEdit* field = makeField(QStringLiteral("double"), 0.0, 5.0, 2, &window);
    QSignalSpy returns(field, &QLineEdit::returnPressed);

    // Out of range is only Intermediate while typing; the refused letter clamps what is there.
    QTest::keyClicks(field, QStringLiteral("7"));
    // 7 is above top 5 but still accepted while typing.
    QCOMPARE(field->text(), QStringLiteral("7"));
    QTest::keyClicks(field, QStringLiteral("x"));
    // The comparison polls, since the clamp need not happen at once.
    QTRY_COMPARE(field->text(), QStringLiteral("5.00"));
    // Clamping on a refused keystroke is not a commit and emits no returnPressed.
    QCOMPARE(returns.count(), 0);

    // Without init the field makes none of its connections: the refused letter changes nothing.
    ClampedLineEdit bare;
    bare.setValidator(new ZDoubleValidator(0.0, 5.0, 2, &bare));
    QTest::keyClicks(&bare, QStringLiteral("7x"));
    // Any pending events are let through, so the unchanged 7 is not just a clamp that has not
    // happened yet.
    QCoreApplication::processEvents();
    QCOMPARE(bare.text(), QStringLiteral("7"));
    // Return clamps even without init.
    QTest::keyClick(&bare, Qt::Key_Return);
    QCOMPARE(bare.text(), QStringLiteral("5.00"));
}

void TestClampedLineEdit::focusOutCommitsTypedText_data()
{
    QTest::addColumn<bool>("emit_on_focus_out");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("emits");

    // Each row gives whether focus-out commits, the text typed before Tab, and how many
    // returnPressed signals are expected.
    QTest::newRow("typed, then Tab") << true << "12" << 1;
    // With nothing typed, leaving the field emits nothing, even with the focus-out commit on.
    QTest::newRow("nothing typed") << true << "" << 0;
    QTest::newRow("typed, focus-out commit off") << false << "12" << 0;
}

void TestClampedLineEdit::focusOutCommitsTypedText()
{
    QFETCH(bool, emit_on_focus_out);
    QFETCH(QString, typed);
    QFETCH(int, emits);

    QWidget window;
    // The layout puts both fields in the window, so Tab moves the focus from field to next.
    auto* layout = new QVBoxLayout(&window);
    ClampedLineEdit* field = makeField(QStringLiteral("double"), 0.0, 5.0, 2, &window);
    ClampedLineEdit* next = makeField(QStringLiteral("double"), 0.0, 5.0, 2, &window);
    layout->addWidget(field);
    layout->addWidget(next);
    field->setEmitOnFocusOut(emit_on_focus_out);
    window.show();
    // The window must be active before either field can take the focus.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    QSignalSpy returns(field, &QLineEdit::returnPressed);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Tab);
    QTRY_VERIFY(next->hasFocus());

    QCOMPARE(returns.count(), emits);
    // Leaving the field never clamps: 12 stays although the top is 5.
    QCOMPARE(field->text(), typed);

    // The commit cleared the edited mark: coming back and leaving again emits nothing more.
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    next->setFocus();
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(returns.count(), emits);
}

// setValue changes the text only while the field lacks the focus; a call made while the user is in
// the field is dropped, not kept for later.
void TestClampedLineEdit::setValueWaitsForFocusOut()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    ClampedLineEdit* field = makeField(QStringLiteral("double"), -10.0, 10.0, 2, &window);
    ClampedLineEdit* other = makeField(QStringLiteral("int"), -10, 10, 0, &window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    // With the focus in the other field, setValue writes 2.5 with 2 decimals.
    field->setValue(2.5, 2);
    QCOMPARE(field->text(), QStringLiteral("2.50"));
    field->setShowSign(true);
    field->setValue(2.5, 2);
    QCOMPARE(field->text(), QStringLiteral("+2.50"));

    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    other->setShowSign(true);
    other->setValue(0);
    QCOMPARE(other->text(), QStringLiteral("+0"));
    // The field now has the focus, so -1.25 is ignored and +2.50 stays.
    field->setValue(-1.25, 2);
    QCOMPARE(field->text(), QStringLiteral("+2.50"));

    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // Now the other field has the focus and ignores 3, while the field, no longer focused, takes
    // -1.25 at once.
    other->setValue(3);
    QCOMPARE(other->text(), QStringLiteral("+0"));
    field->setValue(-1.25, 2);
    QCOMPARE(field->text(), QStringLiteral("-1.25"));
}

void TestClampedLineEdit::separatorsUnderCommaLocale()
{
    // A default-made QLocale holds the current default, which is put back at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        // Made after setDefault, the validator takes the German locale, whose decimal point is a
        // comma.
        ZDoubleValidator validator(0.0, 10.0, 1);
        QCOMPARE(validator.locale().decimalPoint(), QChar(','));
        // Point, comma and apostrophe are all accepted and left as typed, and Return writes 3.5
        // with a point whatever the locale.
        for (const QString& typed : {QStringLiteral("3.5"), QStringLiteral("3,5"), QStringLiteral("3'5")})
        {
            QString input = typed;
            int pos = input.size();
            QCOMPARE(validator.validate(input, pos), QValidator::Acceptable);
            // The field keeps showing what the user typed.
            QCOMPARE(input, typed);

            ClampedLineEdit field;
            field.setValidator(new ZDoubleValidator(0.0, 10.0, 1, &field));
            field.init();
            QTest::keyClicks(&field, typed);
            QCOMPARE(field.text(), typed);
            QTest::keyClick(&field, Qt::Key_Return);
            QCOMPARE(field.text(), QStringLiteral("3.5"));
        }
        // Two decimals exceed the validator's one, so the text is refused outright, not held as
        // intermediate.
        QString two_decimals = QStringLiteral("3.55");
        int pos = two_decimals.size();
        QCOMPARE(validator.validate(two_decimals, pos), QValidator::Invalid);
    }
    QLocale::setDefault(previous);
}

void TestClampedLineEdit::validatorRangeKeepsDecimals()
{
    ZDoubleValidator validator(0.0, 5.0, 3);
    // Each of the comma, point and apostrophe is replaced by the given string.
    QCOMPARE(validator.replaceSeparators(QStringLiteral("1,2.3'4"), QStringLiteral("#")), QStringLiteral("1#2#3#4"));

    // setRange with two bounds and setBounds both keep the 3 decimals; only setRange with a third
    // argument changes them.
    validator.setRange(-1.0, 1.0);
    QCOMPARE(validator.bottom(), -1.0);
    QCOMPARE(validator.top(), 1.0);
    QCOMPARE(validator.decimals(), 3);
    validator.setBounds(2.0, 8.0);
    QCOMPARE(validator.bottom(), 2.0);
    QCOMPARE(validator.top(), 8.0);
    QCOMPARE(validator.decimals(), 3);
    validator.setRange(0.0, 1.0, 1);
    QCOMPARE(validator.decimals(), 1);

    // The default constructor keeps QDoubleValidator's own defaults.
    ZDoubleValidator plain;
    QDoubleValidator reference;
    QCOMPARE(plain.bottom(), reference.bottom());
    QCOMPARE(plain.top(), reference.top());
    QCOMPARE(plain.decimals(), reference.decimals());
    QCOMPARE(plain.notation(), QDoubleValidator::ScientificNotation);
}

TOLVEX_TEST_MAIN(TestClampedLineEdit)
#include "tst_clampedlineedit.moc"
