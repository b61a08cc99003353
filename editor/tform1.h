#pragma once

#include "editor/editorservices.h"
#include "editor/presentation.h"
#include "editor/questionlistdialog.h"
#include "editor/screen.h"
#include "help/fontchoice.h"
#include "model/criteria.h"
#include "model/testmodel.h"
#include "print/printdocuments.h"
#include "workflow/discardquestion.h"
#include "workflow/media.h"
#include "workflow/questionform.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FileServices;
class FileWriting;
class MediaPlayer;
class Prompts;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class PrintDocument;
struct PrintPicture;
class PrintProgress;
class QPushButton;
class RadioGroup;
class ShadowLabel;
class SoundPlayer;
class WordProcessor;
class StretchedPicture;
class TAboutBox;
class QTimer;

namespace Workflow {
struct ListChange;
struct NamingOutcome;
class RecoveryCopy;
struct RecoveryState;
} // namespace Workflow

// The editor's one window. Its controls keep the names of the form it was designed as, and each
// user action is one handler named after its control and event.
class TForm1 final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // The size of the client area below the menu bar for which the controls' places are given.
    static constexpr QSize designClientSize{632, 437};

    explicit TForm1(const EditorServices &services, QWidget *parent = nullptr);
    ~TForm1() override;

    // Opens the test file read-only, as "Открыть тест" does once the file is chosen: the editor
    // started with a test file, as a double-click on one in the file manager starts it.
    void openTest(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the window: tform1.cpp, tform1_menu.cpp, tform1_namingbox.cpp,
    // tform1_questionscreen.cpp, tform1_panels.cpp, tform1_help.cpp, tform1_about.cpp.
    void createWindow();
    void createMenus();
    void createClientArea();
    void createClosingPanel();
    void createQuestionScreen();
    void createTitleBar();
    void createQuestionBox();
    void createAnswerBox();
    void createPictureBox();
    void createSoundBox();
    void createNavigationButtons();
    void createNamingBox();
    void createCriteriaBox();
    void createPrintPanel();
    void createHelpPanel();
    void createAboutBox();
    void connectHandlers();

    // The presentations of the controls, one table: tform1_presentation.cpp.
    QList<PresentationRow> presentationTable() const;
    void setPresentation(Presentation presentation);

    // Start-up and the naming step: tform1.cpp, tform1_naming.cpp.
    void FormCreate();
    void Button4Click();
    void Edit6KeyPress();
    void namingStep();
    bool ConfirmTestName();
    // A refused step tells the user why, and puts the focus back on the name when it is to blame.
    bool namingAccepted(const Workflow::NamingOutcome &outcome);

    // The question on screen: tform1_questionform.cpp, tform1_answerboxes.cpp.
    void ShowQuestion();
    Workflow::QuestionForm questionForm() const;
    void showQuestionForm(const Workflow::QuestionForm &form);
    void Edit1KeyPress();
    void Edit2KeyPress();
    void Edit3KeyPress();
    void Edit4KeyPress();
    QLineEdit *answerBox(int place) const;
    QCheckBox *markBox(int place) const;

    // Question editing and navigation: tform1_questions.cpp.
    // The question number and the two navigation buttons as the model has them.
    void showNavigation();
    void StoreQuestion();
    bool ValidateQuestion();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    // The finishing command: tform1_finishing.cpp.
    void Button6Click();
    bool CheckLastQuestion();

    // The list of questions: tform1_questionlist.cpp.
    void N12Click();
    void questionListCommand(QuestionListDialog &list, QuestionListDialog::Command command,
                             std::uint16_t number);
    Workflow::ListChange changeQuestionList(QuestionListDialog::Command command,
                                            std::uint16_t number);

    // Opening a test and starting a new one: tform1_opening.cpp.
    void N3Click();
    void beginOpening();
    void showOpenedTest(const QString &path);
    void N8Click();

    // The CriteriaBox and the ClosingPanel: tform1_criteriabox.cpp, tform1_closingpanel.cpp,
    // tform1_saving.cpp.
    void createCriteriaControls();
    void createClosingControls();
    void connectCriteriaHandlers();
    // The last step of the finishing command: the CriteriaBox takes the place of the questions.
    void showCriteriaBox();
    Criteria criteria() const;
    void showCriteria(const Criteria &criteria);
    void GroupBox5Click();
    void Edit7KeyPress();
    void Edit8KeyPress();
    void Edit9KeyPress();
    void Edit10KeyPress();
    // A grading text typed after a save is not in the test file yet.
    void criteriaEdited();
    void Button5Click();
    void Button2Click();
    void Button9Click();
    void Button7Click();

    // May the work in the editor be forgotten? Closing asks it, and so do the commands that put
    // another test in its place: tform1_discard.cpp.
    bool maybeDiscard(const Workflow::DiscardQuestion &question);
    // The question boxes hold typing that the test does not.
    bool unstoredTyping() const;

    // Pictures and sounds of the current question: tform1_media.cpp.
    enum class SoundLoad {
        Opened,
        // No plain file of that name in the test folder: Label2 says so.
        Missing,
        // The file is there but the player cannot open it.
        Failed,
    };
    void connectMediaHandlers();
    // What the sound and picture buttons do next, with the caption that says so.
    void setSoundAction(Workflow::MediaAction action);
    void setPictureAction(Workflow::MediaAction action);
    // Image1 with the question's picture, or the empty Image2 in its place.
    void showPictureBox(bool picture);
    // Label2: a sound's name or path, or why it is missing.
    void showSoundLine(const QString &text);
    // Opens the sound that a name of the model addresses in the test folder.
    SoundLoad LoadSound(const std::string &name);
    // The sound step of ShowQuestion; false when the file there cannot be opened.
    bool showQuestionSound();
    // The picture step: a picture file missing from the test folder is said, except after a
    // print; one that will not open is said as a faulty test once the helper has answered,
    // unless the question's sound said so already.
    enum class PictureMissing { Say, Quiet };
    enum class PictureFault { Say, Quiet };
    void showQuestionPicture(PictureMissing missing = PictureMissing::Say,
                             PictureFault fault = PictureFault::Say);
    // Attaches a chosen picture once the picture box shows it.
    void attachChosenPicture(const QString &chosen);
    // A chosen file that no attach command may take is said, and nothing is attached.
    bool refusedAsMedia(const QString &chosen);
    void Button1Click();
    void Button3Click();
    // After an attachment the focus goes back to the box the teacher was typing in, so that
    // the next blank does not land on "Удалить".
    void rememberTypingBox(QWidget *focused);
    void backToTyping();

    // Printing: tform1_print.cpp.
    void createPrintControls();
    void connectPrintHandlers();
    void N11Click();
    // What the panel's choices print: its composition, and whether the question boxes show the
    // stored question again afterwards, as after a whole test.
    struct ChosenPrint
    {
        std::function<PrintDocument(const CompositionProgress &)> compose;
        bool wholeTest = false;
    };
    std::optional<ChosenPrint> chosenPrint();
    void Button10Click();
    void Button11Click();
    // Printing on paper or into a PDF file: tform1_paperprint.cpp.
    void createPaperPrintButton();
    void Button12Click();
    void RestoreQuestionBoxes();
    // Hands a print to the word processor and shows what went wrong; true when nothing did.
    // The composition is told the progress it reports to.
    bool print(const std::function<PrintDocument(PrintProgress &)> &compose);
    // The picture of the current question while the picture box shows one.
    std::optional<PrintPicture> shownPicture() const;

    // The recovery copy of the test in progress: tform1_recovery.cpp.
    void connectRecoveryHandlers();
    // After a command that changed the questions of these numbers, or none but the boxes.
    void keepRecoveryCopy(const std::vector<std::uint16_t> &changed);
    void keepWholeRecoveryCopy();
    void removeRecoveryCopy();
    // At start-up, before the naming box: the copies that earlier runs left, one by one.
    void offerRecoveredTests();
    void restoreRecoveredTest(const Workflow::RecoveryState &state);

    // Closing: tform1_closing.cpp.
    void N7Click();
    bool FormClose();

    // Help, font and about box: tform1_help.cpp, tform1_font.cpp, tform1_about.cpp.
    void FormKeyDown(const QKeyEvent &key);
    void N5Click();
    void Button8Click();
    void N10Click();
    void layOutAnswerBoxes();
    void N6Click();

    Prompts &m_prompts;
    FileServices &m_files;
    FileWriting &m_fileWriting;
    Workflow::RecoveryCopy &m_recovery;
    TestModel m_model;
    QTimer *m_recoveryTimer = nullptr;

    SoundPlayer &m_soundPlayer;
    WordProcessor &m_wordProcessor;
    PictureDecoder &m_pictureDecoder;
    StretchedPicture *m_picture = nullptr;
    // The question or answer box that last had the focus.
    QPointer<QWidget> m_typingBox;
    Workflow::MediaAction m_soundAction = Workflow::MediaAction::Add;
    Workflow::MediaAction m_pictureAction = Workflow::MediaAction::Add;
    // Image1 shows a picture, which a print of the current question takes.
    bool m_pictureShown = false;
    // The print panel was opened over the CriteriaBox and offers the criteria alone.
    bool m_printsCriteria = false;
    // The default file names of OpenDialog1 and OpenPictureDialog1.
    QString m_soundDialogName;
    QString m_pictureDialogName;
    // Where the last sound and picture came from during this run: their dialogs start there.
    QString m_soundFolder;
    QString m_pictureFolder;

    Screen m_namingBox;
    Screen m_questionScreen;
    Screen m_criteriaBox;
    Screen m_closingPanel;
    Screen m_helpPanel;
    Screen m_printPanel;

    QMenu *N1 = nullptr;
    QAction *N3 = nullptr;
    QAction *N8 = nullptr;
    QAction *N4 = nullptr;
    QAction *N12 = nullptr;
    QAction *N11 = nullptr;
    QAction *N7 = nullptr;
    QMenu *N2 = nullptr;
    QAction *N5 = nullptr;
    QAction *N6 = nullptr;
    QMenu *N9 = nullptr;
    QAction *N10 = nullptr;

    QFrame *Bevel1 = nullptr;

    // NamingBox
    QGroupBox *GroupBox6 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QPushButton *Button4 = nullptr;

    // QuestionScreen
    QGroupBox *GroupBox7 = nullptr;
    ShadowLabel *RxLabel2 = nullptr;
    ShadowLabel *RxLabel1 = nullptr;
    ShadowLabel *RxLabel3 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QFrame *Bevel2 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QPushButton *Button3 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *Label2 = nullptr;
    MediaPlayer *MediaPlayer1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *Button6 = nullptr;

    // CriteriaBox
    QGroupBox *GroupBox5 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *Edit10 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button5 = nullptr;

    // ClosingPanel
    QFrame *Bevel3 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *Button7 = nullptr;

    // ClosingPanel, HelpPanel, PrintPanel
    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QFrame *Panel3 = nullptr;

    // HelpPanel
    QFrame *Bevel4 = nullptr;
    QLabel *Label10 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *Button8 = nullptr;

    FontChoice FontDialog1;
    TAboutBox *AboutBox = nullptr;

    // PrintPanel
    QFrame *Bevel5 = nullptr;
    RadioGroup *RadioGroup1 = nullptr;
    RadioGroup *RadioGroup2 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QPushButton *Button10 = nullptr;
    QPushButton *Button11 = nullptr;
    QPushButton *Button12 = nullptr;
};
