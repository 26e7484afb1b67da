// kavro-test: db
// Messages in the user's language, and a setup database that fails without
// taking the error reporting into a loop.
#include "data/inistore.h"
#include "data/norvanedb.h"
#include "data/translator.h"
#include "support/testsystem.h"

#include <QDir>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

// Tests of message translation through the setup database. LANGSENT holds one folded key per text,
// and LANGSENTD holds one translation row per language.
class TestTranslation : public QObject
{
    Q_OBJECT

private:
    // The table name is pasted into the SQL text, so only the fixed table names used in these
    // tests are passed here.
    static int count(TNorvaneDB& db, const QString& table)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

private Q_SLOTS:
    // With the session's default language, ShowInfo shows the text as given and records nothing in
    // LANGSENT.
    void turkishTouchesNothing()
    {
        TestSystem t;
        t.sys().messages().ShowInfo(QStringLiteral("Kayıt bulunamadı"));
        QCOMPARE(t.ui().shownTexts().last(), QStringLiteral("Kayıt bulunamadı"));
        QCOMPARE(count(t.sys().DBSetup(), QStringLiteral("LANGSENT")), 0);
    }

    // For another language code, the first ShowInfo stores the text's folded, upper-case key with
    // an empty EN translation row. The text is shown unchanged until that translation is filled
    // in.
    void otherLanguageRecordsAndTranslates()
    {
        TestSystem t;
        TNorvaneDB& setup = t.sys().DBSetup();
        t.sys().session().languageCode = QStringLiteral("EN");

        t.sys().messages().ShowInfo(QStringLiteral("Kayıt bulunamadı"));
        QCOMPARE(t.ui().shownTexts().last(), QStringLiteral("Kayıt bulunamadı"));
        QCOMPARE(count(setup, QStringLiteral("LANGSENT")), 1);
        QCOMPARE(setup.scalar(QStringLiteral("SELECT LANGSENT FROM LANGSENT")).toString(),
                 QStringLiteral("KAYIT BULUNAMADI"));
        QCOMPARE(
            setup.scalar(QStringLiteral("SELECT TRANSLATION FROM LANGSENTD WHERE LANGCODE='EN'"))
                .toString(),
            QString());

        // Once the translation is set, the same call shows it and adds no rows: LANGSENT and
        // LANGSENTD each stay at one row.
        setup.execute(QStringLiteral("UPDATE LANGSENTD SET TRANSLATION='Record not found'"));
        t.sys().messages().ShowInfo(QStringLiteral("Kayıt bulunamadı"));
        QCOMPARE(t.ui().shownTexts().last(), QStringLiteral("Record not found"));
        QCOMPARE(count(setup, QStringLiteral("LANGSENT")), 1);
        QCOMPARE(count(setup, QStringLiteral("LANGSENTD")), 1);

        // A long text is looked up by its first 255 folded characters.
        const QString longText = QString(300, QChar(u'ş'));
        // With no translation stored yet, Translate returns the long text unchanged.
        QCOMPARE(t.sys().translator().Translate(longText), longText);

        // The stored key is the 300 folded and upper-cased letters cut to 255, so exactly 255 'S'
        // characters.
        QCOMPARE(
            setup.scalar(QStringLiteral("SELECT LANGSENT FROM LANGSENT WHERE LANGSENT LIKE 'SSS%'"))
                .toString(),
            QString(255, QLatin1Char('S')));
    }

    // With the LANG confirmation switch set to "1", Translate asks the user. The queued answer is
    // both returned and stored as the translation for the "de" session.
    void translationCanBeConfirmed()
    {
        TestSystem t;
        t.sys().session().languageCode = QStringLiteral("de");
        t.sys().config().WriteConfig(QStringLiteral("LANG"),
                                     QStringLiteral("Textlerin Tercumesini Onaylat"),
                                     QStringLiteral("1"));
        t.ui().queueAnswer(QStringLiteral("Bitte warten"));
        QCOMPARE(t.sys().translator().Translate(QStringLiteral("Lütfen bekleyiniz")),
                 QStringLiteral("Bitte warten"));
        QCOMPARE(t.sys()
                     .DBSetup()
                     .scalar(QStringLiteral("SELECT TRANSLATION FROM LANGSENTD"))
                     .toString(),
                 QStringLiteral("Bitte warten"));
    }

    // Makes the setup database impossible to open and checks that three info messages still appear
    // unchanged, with exactly one error shown for the broken database.
    void brokenSetupDatabaseNeitherLoopsNorFloods()
    {
        TestSystem t;
        // Point the translation tables somewhere that cannot be opened.
        t.sys().DBSetup().close();
        // On PostgreSQL the setup database name is changed to one the test expects not to exist.
        // On SQLite the file is replaced by a directory of the same path.
        if (TestSystem::onPostgres()) {
            t.sys().ini().WriteIniValue(
                QStringLiteral("Database"), QStringLiteral("SQL Server Params"),
                QStringLiteral("Setup Database Name"), QStringLiteral("kavro_yok_boyle"));
        } else {
            const QString file = t.sys().folder().path(QStringLiteral("DB/MIRELSETUP.SQLITE"));
            QFile::remove(file);
            // mkpath at the file's own path leaves a directory there, which cannot be opened as
            // the database file.
            QVERIFY(QDir().mkpath(file));
        }
        t.sys().session().languageCode = QStringLiteral("EN");
        t.ui().clearEvents();
        // Three calls check that the failure is reported once, not once per message.
        for (int i = 0; i < 3; ++i)
            t.sys().messages().ShowInfo(QStringLiteral("Kayıt bulunamadı"));
        QStringList infos, errors;
        // Only message events are sorted, by their level, into errors and everything else.
        for (const auto& e : t.ui().events()) {
            if (e.kind == QLatin1String("message"))
                (e.level == QLatin1String("error") ? errors : infos) << e.text;
        }
        QCOMPARE(infos, QStringList(3, QStringLiteral("Kayıt bulunamadı")));
        QCOMPARE(errors.size(), 1);
    }

    // FoldTurkish maps each of the six Turkish letters, in both cases, to an ASCII letter.
    // messageKey also upper-cases, so "Şifre ığ" becomes "SIFRE IG".
    void folding()
    {
        QCOMPARE(Translator::FoldTurkish(QStringLiteral("çÇşŞıİğĞüÜöÖ")),
                 QStringLiteral("cCsSiIgGuUoO"));
        QCOMPARE(Translator::messageKey(QStringLiteral("Şifre ığ")), QStringLiteral("SIFRE IG"));
    }
};

QTEST_GUILESS_MAIN(TestTranslation)
#include "tst_translation.moc"
