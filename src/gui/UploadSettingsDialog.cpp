#include "gui/UploadSettingsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Context.h"
#include "commands/FederationUploads.h"
#include "gui/Texts.h"

namespace kelo::gui {

UploadSettingsDialog::UploadSettingsDialog(Context& ctx, const QString& page, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName("uploadSettingsDialog");
    setWindowTitle(Tr(ctx, "_KELO_FTPAPI_LOCAL_TITRE"));
    ctx.trace.Trace("CFtpConfig::OnInitDialog", "");
    const LocalIni& l = ctx.local;
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* file = new QLineEdit(page, this);
    file->setReadOnly(true);
    file->setMinimumWidth(420);
    form->addRow(Tr(ctx, "_KELO_FTP_LOCAL_STATIC6"), file);
    ftp_ = new QRadioButton(Tr(ctx, "_KELO_FTP_BUTTON"), this);
    api_ = new QRadioButton(Tr(ctx, "_KELO_API_BUTTON"), this);
    ftp_->setObjectName("byFtp");
    api_->setObjectName("byApi");
    (l.SendMethode == 1 ? api_ : ftp_)->setChecked(true);
    const auto field = [this, form](const char* key, const std::string& value, const char* name) {
        auto* edit = new QLineEdit(FromCp1252(value), this);
        edit->setObjectName(name);
        form->addRow(key[0] == '_' ? Tr(ctx_, key) : QString(key), edit);
        return edit;
    };
    form->addRow(ftp_);
    name_ = field("_KELO_FTP_LOCAL_STATIC1", l.FTP_Name, "ftpName");
    server_ = field("_KELO_FTP_LOCAL_STATIC2", l.FTP_Server, "ftpServer");
    user_ = field("_KELO_FTP_LOCAL_STATIC3", l.FTP_UserName, "ftpUser");
    password_ = field("_KELO_FTP_LOCAL_STATIC4", l.FTP_Password, "ftpPassword");
    password_->setEchoMode(QLineEdit::Password);
    ftpFolder_ = field("_KELO_FTP_LOCAL_STATIC5", l.FTP_UploadDir, "ftpFolder");
    form->addRow(api_);
    apiServer_ = field("_KELO_API_LOCAL_SERVEUR", l.API_Server, "apiServer");
    apiFolder_ = field("_KELO_API_LOCAL_DOSSIER", l.API_UploadDir, "apiFolder");
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(ctx, "_CANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &UploadSettingsDialog::Keep);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ftp_, &QRadioButton::toggled, this, &UploadSettingsDialog::MethodChosen);
    layout->addWidget(buttons);
    GuardCp1252Fields(ctx, *this);
    MethodChosen();
}

void UploadSettingsDialog::MethodChosen() {
    const bool ftp = ftp_->isChecked();
    for (QLineEdit* e : {name_, server_, user_, password_, ftpFolder_}) e->setEnabled(ftp);
    for (QLineEdit* e : {apiServer_, apiFolder_}) e->setEnabled(!ftp);
}

void UploadSettingsDialog::Keep() {
    LocalIni l;
    l.SendMethode = api_->isChecked() ? 1 : 0;
    const std::pair<QLineEdit*, std::string*> fields[] = {
        {name_, &l.FTP_Name},        {server_, &l.FTP_Server},       {user_, &l.FTP_UserName},
        {password_, &l.FTP_Password}, {ftpFolder_, &l.FTP_UploadDir}, {apiServer_, &l.API_Server},
        {apiFolder_, &l.API_UploadDir}};
    for (const auto& [edit, value] : fields) {
        const auto text = FieldCp1252(ctx_, *edit);
        if (!text) return;
        *value = *text;
    }
    KeepUploadSettings(ctx_, std::move(l));
    accept();
}

} // namespace kelo::gui
