#include "editor/tform1.h"

#include "editor/formbuilding.h"
#include "platform/fileservices.h"
#include "platform/windowslook.h"
#include "workflow/programtitle.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// The window's outer sizes, frame and menu bar included, as the form gives them. Qt sizes a
// window without the frame its window manager draws, so the client area is what is fixed: at
// start it has the design size, and it shrinks by at most what the outer minimum allows.
constexpr QSize designWindowSize(641, 480);
constexpr QSize minimumWindowSize(640, 480);
constexpr QSize minimumClientSize =
    minimumWindowSize - (designWindowSize - TForm1::designClientSize);

} // namespace

TForm1::TForm1(const EditorServices &services, QWidget *parent)
    : QMainWindow(parent), m_prompts(services.prompts), m_files(services.files),
      m_fileWriting(services.fileWriting), m_recovery(services.recovery),
      m_soundPlayer(services.soundPlayer), m_wordProcessor(services.wordProcessor),
      m_pictureDecoder(services.pictureDecoder)
{
    createWindow();
    createMenus();
    createClientArea();
    // Made from the bottom of the stack up: each screen lies over those made before it.
    createClosingPanel();
    createQuestionScreen();
    createNamingBox();
    createCriteriaBox();
    createPrintPanel();
    createHelpPanel();
    createAboutBox();
    connectHandlers();
    setPresentation(Presentation::StartUp);
    FormCreate();
}

TForm1::~TForm1()
{
    // Deleting the window's boxes moves the focus, and by then the window is only a QWidget: it
    // must no longer hear of focus changes.
    disconnect(qApp, nullptr, this, nullptr);
    // A dialog left open, as the list of questions may be when the session ends, reads the test:
    // it goes before the test does.
    qDeleteAll(findChildren<QDialog *>(Qt::FindDirectChildrenOnly));
}

void TForm1::createWindow()
{
    Q_INIT_RESOURCE(editor);
    setWindowTitle(Workflow::programTitle());
    setWindowIcon(QIcon(u":/editor/kvizory.svg"_s));
    setFont(WindowsLook::defaultFont());
}

void TForm1::createClientArea()
{
    auto *clientArea = new QWidget(this);
    clientArea->setObjectName(u"clientArea"_s);
    new AnchorLayout(clientArea, designClientSize);
    setCentralWidget(clientArea);

    Bevel1 = FormBuilding::place(new QFrame(clientArea), u"Bevel1"_s,
                                 QRect(QPoint(0, 0), designClientSize), FormBuilding::AllEdges);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    clientArea->setMinimumSize(minimumClientSize);
    resize(designClientSize + QSize(0, menuBar()->sizeHint().height()));
    move(screen()->availableGeometry().center() - rect().center());
}

void TForm1::connectHandlers()
{
    connectMediaHandlers();
    connectCriteriaHandlers();
    connectPrintHandlers();
    connect(N12, &QAction::triggered, this, &TForm1::N12Click);
    connectRecoveryHandlers();
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Edit6, &QLineEdit::returnPressed, this, &TForm1::Edit6KeyPress);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1KeyPress);
    connect(Edit2, &QLineEdit::returnPressed, this, &TForm1::Edit2KeyPress);
    connect(Edit3, &QLineEdit::returnPressed, this, &TForm1::Edit3KeyPress);
    connect(Edit4, &QLineEdit::returnPressed, this, &TForm1::Edit4KeyPress);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(N4, &QAction::triggered, this, &TForm1::Button6Click);
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(N10, &QAction::triggered, this, &TForm1::N10Click);
    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    QApplication::instance()->installEventFilter(this);
}

void TForm1::FormCreate()
{
    m_model.CurrentQuestion = 0;
    m_model.StartDir = m_files.currentDir();
    m_model.TestDir = m_model.StartDir;
    m_model.TestSaved = 0;
    m_model.ViewMode = ViewModes::Editing;
    showNavigation();
    Edit6->setFocus();
    offerRecoveredTests();
}
