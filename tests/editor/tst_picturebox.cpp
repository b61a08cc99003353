/*
 * Runs the editor window with a replaceable picture decoder and checks what the picture box shows
 * before, during and after decoding. A test builds its decoder, hands it to start(), picks a
 * picture through the scripted open dialog and then waits for the outcome. With HeldPictureDecoder
 * the test itself decides when the answer comes; HelperPictureDecoder runs a fake helper told to
 * hang. The editor is given a bare pointer to the decoder, so it has to be finished before that
 * decoder goes away.
 */
#include "editorfixture.h"
#include "filebytes.h"
#include "heldpicturedecoder.h"
#include "mediafixture.h"
#include "platform/picturehelper.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

} // namespace

// The picture box while the helper decodes: the window never waits for it, shows its placeholder
// meanwhile, and takes the helper's answer only for the picture it still shows.
class TestPictureBox : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;
    // A member rather than a local, because the editor still has the pointer when the test
    // function returns and cleanup() runs.
    std::unique_ptr<HeldPictureDecoder> m_held;

    QString testDir() const { return m_editor.inStart(u"Тест"_s); }
    QStringList testFolder() const { return EditorFixture::entriesOf(testDir()); }
    QString chosenFlag() const
    {
        // The copy gets a Cyrillic name, so the path, the error text and the attached file all go
        // through non-Latin characters. QFile::copy does not overwrite an existing file.
        const QString path = m_editor.inStart(u"флаг.bmp"_s);
        QFile::copy(mediaFixture(u"flag.bmp"_s), path);
        return path;
    }
    // Clicks without waiting for the picture, as a user goes on.
    void clickAndGoOn(const QString &button)
    {
        QTest::mouseClick(m_editor.control<QWidget>(button), Qt::LeftButton);
    }
    void typeWhileWaiting()
    {
        auto *memo = m_editor.control<QPlainTextEdit>(u"Memo1"_s);
        memo->setFocus();
        EditorFixture::type(memo, u"Пока ждём"_s);
        QCOMPARE(memo->toPlainText(), u"Пока ждём"_s);
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }

    // Each test starts the editor with the decoder it needs.
    void start(PictureDecoder &decoder)
    {
        // Qt Test runs only slots without parameters, so this helper is not taken for a test. The
        // decoder goes in before the window starts.
        m_editor.decodePicturesWith(&decoder);
        QVERIFY(m_editor.start());
        QVERIFY(m_editor.nameTest(u"Тест"_s));
    }

    void cleanup()
    {
        // The editor is finished first, while its decoder still exists; only then is the pointer
        // taken back.
        m_editor.finish();
        m_editor.decodePicturesWith(nullptr);
        // The variable belongs to the whole process, so a "hang" left set would reach the tests
        // that follow.
        qunsetenv("KVIZORY_FAKE_HELPER");
    }

    void chosenPicture_placeholderWhileDecoding_thenTheAnswer_data()
    {
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("folder");
        QTest::newRow("decoded: shown and attached")
            << true << u"Удалить | Image1"_s << QStringList{u"Тест.kvz"_s, u"флаг.bmp"_s};
        QTest::newRow("will not open: said, nothing attached")
            << false << u"Добавить | Image2"_s << QStringList{u"Тест.kvz"_s};
    }

    void chosenPicture_placeholderWhileDecoding_thenTheAnswer()
    {
        QFETCH(bool, decoded);
        QFETCH(QString, shown);
        QFETCH(QStringList, folder);
        m_held = std::make_unique<HeldPictureDecoder>();
        start(*m_held);
        const QString chosen = chosenFlag();
        m_editor.prompts().expectOpenPicture(chosen);
        clickAndGoOn(u"Button3"_s);

        QCOMPARE(m_editor.pictureBox(), u"Добавить | Image2"_s);
        QCOMPARE(m_held->pending().size(), 1);
        QCOMPARE(m_held->pending().constFirst().path, chosen);
        QCOMPARE(m_held->pending().constFirst().size,
                 m_editor.control<QLabel>(u"Image1"_s)->size());
        typeWhileWaiting();

        if (!decoded)
            m_editor.prompts().expectError(
                u"Не удалось загрузить рисунок \"%1\": рисунок повреждён"_s.arg(
                    QDir::toNativeSeparators(chosen)));
        // The answer is made in the size the box asked for, checked above to be that of Image1.
        const QSize size = m_held->pending().constFirst().size;
        m_held->answerOldest(decoded ? helperPixels(size, 0xffff0000)
                                     : HelperPicture{{}, {}, u"рисунок повреждён"_s});
        QVERIFY(m_editor.waitForPicture());
        QCOMPARE(m_editor.pictureBox(), shown);
        QCOMPARE(testFolder(), folder);
    }

    void answerForAQuestionLeftMeanwhile_isDropped()
    {
        m_held = std::make_unique<HeldPictureDecoder>();
        start(*m_held);
        m_editor.prompts().expectOpenPicture(chosenFlag());
        clickAndGoOn(u"Button3"_s);
        m_held->answerOldest(helperPixels(m_held->pending().constFirst().size, 0xffff0000));
        QVERIFY(m_editor.waitForPicture());
        QCOMPARE(m_editor.pictureBox(), u"Удалить | Image1"_s);

        m_editor.typeQuestion(u"С рисунком"_s, {u"да"_s, u"нет"_s}, {1});
        clickAndGoOn(u"BitBtn2"_s);
        m_editor.typeQuestion(u"Без рисунка"_s, {u"да"_s, u"нет"_s}, {1});
        clickAndGoOn(u"BitBtn1"_s);
        // Back on the first question its picture is being decoded again: the button already offers
        // removal, while Image2 still stands in for the picture.
        QCOMPARE(m_editor.pictureBox(), u"Удалить | Image2"_s);
        QCOMPARE(m_held->pending().size(), 1);
        clickAndGoOn(u"BitBtn2"_s);
        m_held->answerOldest(helperPixels(m_held->pending().constFirst().size, 0xffff0000));
        // Nothing visible is expected, so there is no event to wait for; the pause gives a wrongly
        // accepted answer time to show itself.
        QTest::qWait(50);
        QCOMPARE(m_editor.pictureBox(), u"Добавить | Image2"_s);
    }

    void helperPastItsTimeLimit_isStopped_andTheWindowWentOnMeanwhile()
    {
        qputenv("KVIZORY_FAKE_HELPER", "hang");
        HelperPictureDecoder hanging{QStringLiteral(FAKE_PICTURE_HELPER)};
        start(hanging);
        const QString chosen = chosenFlag();
        m_editor.prompts().expectOpenPicture(chosen);
        clickAndGoOn(u"Button3"_s);
        QCOMPARE(m_editor.pictureBox(), u"Добавить | Image2"_s);
        typeWhileWaiting();

        // Scripted before the wait, since the message appears while waitForPicture() runs the
        // event loop.
        m_editor.prompts().expectError(
            u"Не удалось загрузить рисунок \"%1\": рисунок не удалось прочесть за 10 с"_s.arg(
                QDir::toNativeSeparators(chosen)));
        QVERIFY(m_editor.waitForPicture());
        QCOMPARE(m_editor.pictureBox(), u"Добавить | Image2"_s);
        QCOMPARE(testFolder(), QStringList{u"Тест.kvz"_s});
        // The decoder is a local of this test and would be gone before cleanup(), so the editor is
        // finished here.
        m_editor.finish();
    }
};

QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
