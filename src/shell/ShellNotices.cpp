// Notices, context help, the help menu and the about panel of the main form.
#include "platform/Dialogs.h"
#include "platform/HelpLauncher.h"
#include "platform/PaintBox.h"
#include "platform/core/AtomicFile.h"
#include "shell/MessageBox.h"
#include "shell/ScreenMetrics.h"
#include "shell/ShellServices.h"
#include "shell/core/HelpTopics.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

void ShellServices::ShowNotice(const QString& text) {
  if (MessageForm) {
    QString caption = MessageForm->windowTitle();
    if (LanguageIndex == 0) caption = "СЪОБЩЕНИЕ !";
    if (LanguageIndex == 1) caption = "MESSAGE !";
    MessageForm->ShowText(text, caption, QDir(BaseFolder).filePath("attancion.bmp"));
  }
  recorder().RestartLinkWatch();
}

void ShellServices::HideNotice() {
  if (MessageForm) MessageForm->HideNotice();
}

// The speed mode is a cursor of the main window too: either cursor given here ends it.
void ShellServices::SetHelpCursor(bool help) {
  const QCursor cursor(help ? Qt::WhatsThisCursor : Qt::ArrowCursor);
  Window->setCursor(cursor);
  viewer().EndSpeedMode();
  for (QWidget* button : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6,
           SpeedButton8, SpeedButton9, SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13,
           SpeedButton14, BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5}) {
    button->setCursor(cursor);
  }
}

void ShellServices::SpeedButton15Click() {
  // The help window gets a frame as the main window's, with the borders that a maximised main window
  // has lost; it stays inside the screen's free area.
  constexpr int kBorder = 8;
  const QRect inside = Window->geometry(), outside = Window->frameGeometry();
  const QMargins frame(std::max(kBorder, inside.left() - outside.left()), inside.top() - outside.top(),
                       std::max(kBorder, outside.right() - inside.right()), std::max(kBorder, outside.bottom() - inside.bottom()));
  const QRect available = Window->screen() ? Window->screen()->availableGeometry() : QRect();
  const QRect place = zeph::shell::helpWindowPlacement(Client->width(), Client->height(), zeph::shell::screenMetrics().width,
                                                       available, frame);
  HelpWindowInfo.size = 28;
  HelpWindowInfo.left = place.left();
  HelpWindowInfo.top = place.top();
  HelpWindowInfo.width = place.width();
  HelpWindowInfo.height = place.height();
  HelpWindowInfo.showState = 1;
  HelpMode = 1;
  SetHelpCursor(true);
}

// The help pages live in the program's static library; their resource must be registered by hand.
static void registerHelpPages() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(help);
    return true;
  }();
  (void)registered;
}

namespace {

// Writes every help page into the folder; false when one of them could not be written.
bool writeHelpPages(const QString& folder) {
  const QDir pages(QStringLiteral(":/help"));
  for (const QString& name : pages.entryList(QDir::Files)) {
    QFile compiledIn(pages.filePath(name));
    zeph::platform::AtomicFile copy(QDir(folder).filePath(name));
    if (!compiledIn.open(QIODevice::ReadOnly) || !copy.open()) return false;
    if (copy.write(compiledIn.readAll()) != compiledIn.size() || !copy.commit()) return false;
  }
  return true;
}

// The help page of a language as a file of its own. The pages are compiled into the program; they
// are written together into one folder so that the links from page to page lead somewhere. Empty
// when the folder cannot be written (the next help asks again).
QString helpPageFile(int languageIndex) {
  static std::unique_ptr<QTemporaryDir> folder;
  if (!folder) {
    registerHelpPages();
    auto written = std::make_unique<QTemporaryDir>();
    if (!written->isValid() || !writeHelpPages(written->path())) return {};
    folder = std::move(written);
  }
  return folder->filePath(QFileInfo(zeph::shell::helpPagePath(languageIndex)).fileName());
}

}  // namespace

void ShellServices::OpenHelpPage(const QString& anchor) {
  auto& launcher = zeph::platform::helpLauncher();
  if (!launcher.showHelp(helpPageFile(LanguageIndex), anchor)) return;
  if (HelpWindowInfo.width <= 0 || HelpWindowInfo.height <= 0) return;
  if (auto* viewer = dynamic_cast<zeph::platform::ViewerHelpLauncher*>(&launcher); viewer && viewer->viewer()) {
    viewer->viewer()->setGeometry(HelpWindowInfo.left, HelpWindowInfo.top, HelpWindowInfo.width, HelpWindowInfo.height);
  }
}

void ShellServices::ShowHelpTopic(int topic) {
  if (topic != 0) OpenHelpPage(zeph::shell::helpTopicName(topic));
  HelpMode = 0;
  SetHelpCursor(false);
}

void ShellServices::Howtowork1Click() {
  Image1Click();
  zeph::platform::helpLauncher().showHelp(helpPageFile(LanguageIndex), QString());
}

void ShellServices::VK17Help1Click() {
  const QString program = QDir(BaseFolder).absoluteFilePath("vk17_help");
  if (zeph::platform::helpLauncher().startProgram(program, {})) return;
  const bool bulgarian = LanguageIndex == 0;
  zeph::platform::MessageBoxA(
      bulgarian ? QString("Ръководството за Холтер VK-17 не е инсталирано:\n%1").arg(program)
                : QString("The VK-17 user manual is not installed:\n%1").arg(program),
      bulgarian ? "Помощ" : "Help", zeph::platform::MB_OK | zeph::platform::MB_ICONINFORMATION);
}

QWidget* ShellServices::AboutPanel() {
  if (auto* panel = Client->findChild<QFrame*>("Panel5")) return panel;
  auto* panel = new QFrame(Client);
  panel->setObjectName("Panel5");
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(panel);
  auto* picture = new QLabel(panel);
  picture->setObjectName("Image3");
  picture->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel("ZEPH\nTAVRIX TEAM", panel);
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 4);
  title->setFont(font);
  auto* version = new QLabel("Ver. 130813", panel);
  version->setObjectName("AboutVersion");
  version->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);
  layout->addWidget(title);
  layout->addWidget(version);
  panel->hide();
  return panel;
}

void ShellServices::AboutTAVRIXTEAME1Click() {
  QWidget* panel = AboutPanel();
  auto* picture = panel->findChild<QLabel*>("Image3");
  const QPixmap logo(LogoPath);
  picture->setPixmap(logo);
  picture->setVisible(!logo.isNull());
  panel->adjustSize();
  panel->move((Client->width() - panel->width()) / 2, (Client->height() - panel->height()) / 2);
  panel->show();
  panel->raise();
}
