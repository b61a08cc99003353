/*
 * Checks how loadTest finds a test file from a path or folder, what it says when it cannot, and
 * what a loaded test carries. The tests write real files into one temporary folder, either as a
 * proper model through WriteTestFile or as raw bytes, and then load them. An outcome holds a test
 * or a message, so the refusals check both sides.
 */
#include "filebytes.h"
#include "runner/loadedtest.h"
#include "storage/testfile.h"
#include "testbuilders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLoadedTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests and their rows, so each row keeps to its own subfolder (a, b, c and so
    // on). A test file left by another row would change which file a folder leads to.
    QTemporaryDir m_dir;

    // Creates the missing folders first, then writes the model. An empty result means that either
    // step failed, and the callers check for it before loading.
    QString saved(const QString &relativePath, const TestModel &model)
    {
        const QString path = m_dir.filePath(relativePath);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !WriteTestFile(path, model).ok)
            return {};
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void path_findsTheTestFileOrSaysWhyNot_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("loadedFile");
        QTest::addColumn<QString>("message");

        QTest::newRow("nominal: the test file itself")
            << QStringList{u"a/Дроби/Дроби.kvz"_s} << u"a/Дроби/Дроби.kvz"_s << u"Дроби.kvz"_s
            << QString();
        // Two test files would be ambiguous, but the one named like the folder is preferred.
        QTest::newRow("nominal: the folder, whose file is named like it")
            << QStringList{u"b/Дроби/Дроби.kvz"_s, u"b/Дроби/Старый.kvz"_s} << u"b/Дроби"_s
            << u"Дроби.kvz"_s << QString();
        // No file is named like the folder here; being the only test file is enough.
        QTest::newRow("nominal: a renamed folder with one test file")
            << QStringList{u"c/Копия/Дроби.kvz"_s} << u"c/Копия"_s << u"Дроби.kvz"_s << QString();
        QTest::newRow("refused: a folder with two test files")
            << QStringList{u"d/Копия/Дроби.kvz"_s, u"d/Копия/Углы.kvz"_s} << u"d/Копия"_s
            << QString() << u"В папке «%1» несколько файлов тестов: укажите нужный."_s;
        QTest::newRow("refused: a folder without a test file")
            << QStringList{u"e/Пусто/рис.bmp"_s} << u"e/Пусто"_s << QString()
            << u"В папке «%1» нет файла теста (*.kvz)."_s;
        QTest::newRow("refused: no such file, in the editor's words")
            << QStringList{} << u"f/Нет.kvz"_s << QString() << u"Тест неисправен"_s;
    }

    void path_findsTheTestFileOrSaysWhyNot()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, argument);
        QFETCH(QString, loadedFile);
        QFETCH(QString, message);

        const TestModel model = fractionsExample();
        for (const QString &file : files) {
            if (file.endsWith(u".kvz"_s))
                QVERIFY(!saved(file, model).isEmpty());
            else
                QVERIFY(QDir().mkpath(m_dir.filePath(file).section(u'/', 0, -2)) &&
                        writeFile(m_dir.filePath(file), "BM"));
        }
        const LoadOutcome outcome = loadTest(m_dir.filePath(argument));
        // The message shows the path with the platform's separators. Rows whose text has no %1
        // pass through arg() unchanged.
        QCOMPARE(outcome.message, message.arg(QDir::toNativeSeparators(m_dir.filePath(argument))));
        QCOMPARE(outcome.test.has_value(), !loadedFile.isEmpty());
        if (outcome.test)
            QCOMPARE(outcome.test->fileName(), loadedFile);
    }

    void faultyTest_givesTheEditorsMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        // Scrambles line by line and adds the line ends afterwards, so these stay readable as line
        // ends. The Russian key is converted to code page 1251 before it is scrambled.
        const auto scrambled = [](const QList<QByteArray> &lines) {
            QByteArray bytes;
            for (const QByteArray &line : lines)
                bytes += QByteArray::fromStdString(Scramble(line.toStdString())) + "\r\n";
            return bytes;
        };
        QTest::newRow("a count of letters")
            << scrambled({toCp1251(u"Кол_Вопросов:").c_str(), "abc"}) << u"Тест неисправен"_s;
        // A zero is a readable number but no usable count, and it gives a longer message than the
        // letters above.
        QTest::newRow("a count of zero") << scrambled({toCp1251(u"Кол_Вопросов:").c_str(), "0"})
                                         << u"Ошибка теста.Тест неисправен."_s;
        QTest::newRow("an unscrambled file")
            << QByteArray("Имя_Теста:\r\nДроби\r\n") << u"Ошибка теста.Тест неисправен."_s;
    }

    void faultyTest_givesTheEditorsMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);

        // The row's name becomes the file name, so the rows do not overwrite each other. The
        // folder may exist already: mkpath succeeds then too.
        const QString path =
            m_dir.filePath(u"faulty/%1.kvz"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        QVERIFY(QDir().mkpath(m_dir.filePath(u"faulty"_s)) && writeFile(path, bytes));
        const LoadOutcome outcome = loadTest(path);
        QVERIFY(!outcome.test);
        QCOMPARE(outcome.message, message);
    }

    void loadedTest_carriesItsFolderHashTimeAndGrading()
    {
        const QString path = saved(u"g/Дроби/Дроби.kvz"_s, fractionsExample());
        QVERIFY(!path.isEmpty());
        const LoadOutcome outcome = loadTest(path);
        // QVERIFY leaves the function when it fails, so the optional is not dereferenced empty.
        // The thresholds below are guarded in the same way.
        QVERIFY(outcome.test);
        const LoadedTest &test = *outcome.test;
        QCOMPARE(test.title(), u"Fractions"_s);
        QCOMPARE(test.questionCount(), 2);
        QCOMPARE(test.folder(), m_dir.filePath(u"g/Дроби"_s));
        // The hash covers the bytes of the file on disk, not the model in memory, and is kept as
        // hexadecimal text.
        QCOMPARE(test.sha256,
                 QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex());
        QCOMPARE(test.timeLimit.milliseconds, std::optional<qint64>(30'000));
        QVERIFY(test.grading.thresholds);
        QCOMPARE(*test.grading.thresholds, (std::array<int, 3>{2, 1, 0}));
    }
};

QTEST_GUILESS_MAIN(TestLoadedTest)
#include "tst_loadedtest.moc"
