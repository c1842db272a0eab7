#include "gui/QtPrompter.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "commands/InformationText.h"
#include "gui/Texts.h"

namespace kelo::gui {
namespace {

QMessageBox::Icon BoxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons BoxButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

Answer AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

// "*.kelo;*.kbak" with its name, as a Qt filter "Kelo Files (*.kelo *.kbak)".
QString Filter(const FileChoice& choice) {
    if (choice.filterPattern.empty()) return {};
    QString patterns = FromCp1252(choice.filterPattern);
    patterns.replace(';', ' ');
    return FromCp1252(choice.filterName) + " (" + patterns + ")";
}

QString StartPath(const FileChoice& choice) {
    if (choice.proposed.empty()) return FromPath(choice.folder);
    const QFileInfo proposed(FromPath(choice.proposed));
    return proposed.isAbsolute() ? proposed.filePath() : FromPath(choice.folder) + "/" + proposed.filePath();
}

std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return ToPath(path);
}

} // namespace

void QtPrompter::Show(const Message& message) {
    if (reportViewer_ && IsInformationReport(message)) {
        reportViewer_(message);
        return;
    }
    QMessageBox box(BoxIcon(message.icon), FromCp1252(message.caption), FromCp1252(message.text), QMessageBox::Ok,
                    parent_);
    box.setObjectName(QString::fromStdString(message.key));
    box.exec();
}

Answer QtPrompter::Ask(const Message& question, Buttons buttons) {
    QMessageBox box(BoxIcon(question.icon), FromCp1252(question.caption), FromCp1252(question.text),
                    BoxButtons(buttons), parent_);
    box.setObjectName(QString::fromStdString(question.key));
    return AnswerOf(box.exec());
}

std::optional<std::string> QtPrompter::ChooseOpenFile(const FileChoice& choice) {
    return Chosen(QFileDialog::getOpenFileName(parent_, {}, StartPath(choice), Filter(choice)));
}

std::optional<std::string> QtPrompter::ChooseSaveFile(const FileChoice& choice) {
    return Chosen(QFileDialog::getSaveFileName(parent_, {}, StartPath(choice), Filter(choice)));
}

bool QtPrompter::OpenInBrowser(const std::string& pathOrUrl) {
    const QString target = FromPath(pathOrUrl);
    const QUrl url = target.contains("://") ? QUrl(target) : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

} // namespace kelo::gui
