#include "gui/SendReportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/Context.h"
#include "gui/Texts.h"
#include "gui/TransferProgress.h"

namespace kelo::gui {
namespace {

QString Span(int from, int to) { return from > 0 ? QString("%1 - %2").arg(from).arg(to) : QString("-"); }

QPlainTextEdit* ReadOnlyText(QWidget* parent, const QString& text) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setReadOnly(true);
    edit->setMinimumHeight(120);
    edit->setMaximumHeight(160);
    return edit;
}

} // namespace

void ShowNonAffiliated(const Context& ctx, const std::string& text, QWidget* parent) {
    auto* window = new QDialog(parent);
    window->setObjectName("nonAffiliatedPlayers");
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(Tr(ctx, "_ENVOI_NON_AFFILIE_ETR"));
    auto* layout = new QVBoxLayout(window);
    auto* list = new QPlainTextEdit(FromCp1252(text).replace("\r\n", "\n"), window);
    list->setReadOnly(true);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setMinimumSize(620, 240);
    layout->addWidget(list);
    window->show();
}

SendReportDialog::SendReportDialog(Context& ctx, ReportSending sending, QWidget* parent)
    : QDialog(parent), ctx_(ctx), sending_(std::move(sending)) {
    const bool national = sending_.Kind() == ReportKind::National;
    setObjectName("sendReportDialog");
    setMinimumWidth(520);
    setWindowTitle(Tr(ctx, "_ENVOI_DES_RESULTATS_A_LA") + (national ? " NATA" : " FIDE"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(Tr(ctx, "_RONDES_DEJA_ENVOYEES"), new QLabel(Span(sending_.SentFrom(), sending_.SentTo()), this));
    auto* span = new QHBoxLayout;
    first_ = new QSpinBox(this);
    last_ = new QSpinBox(this);
    first_->setObjectName("firstRound");
    last_->setObjectName("lastRound");
    for (QSpinBox* box : {first_, last_}) box->setRange(-1, 99);
    first_->setValue(sending_.First());
    last_->setValue(sending_.Last());
    span->addWidget(new QLabel(Tr(ctx, "_RONDE_DE"), this));
    span->addWidget(first_);
    span->addWidget(new QLabel(Tr(ctx, "_RONDE_A"), this));
    span->addWidget(last_);
    span->addStretch();
    form->addRow(Tr(ctx, "_RONDES_A_ENVOYER"), span);
    auto* club = new QLineEdit(FromCp1252(sending_.Club()), this);
    club->setReadOnly(true);
    club->setFocusPolicy(Qt::NoFocus);
    form->addRow(Tr(ctx, "_CLUB"), club);
    email_ = new QLineEdit(FromCp1252(sending_.email), this);
    email_->setObjectName("email");
    form->addRow(Tr(ctx, "_NOM_OU_EMAIL"), email_);
    code_ = new QLineEdit(this);
    code_->setObjectName("adminCode");
    code_->setEchoMode(QLineEdit::Password);
    form->addRow(Tr(ctx, "_PWD_ADMINISTRATEUR"), code_);
    layout->addLayout(form);
    keepEmail_ = new QCheckBox(Tr(ctx, "_ENVOI_GARDER_EMAIL"), this);
    keepEmail_->setChecked(sending_.keepEmail);
    affiliatedOnly_ = new QCheckBox(Tr(ctx, "_ENVOI_MATRICULE_ZERO"), this);
    affiliatedOnly_->setObjectName("affiliatedOnly");
    layout->addWidget(keepEmail_);
    layout->addWidget(affiliatedOnly_);
    keepEmail_->setVisible(national);
    fideId_ = new QLabel(FromCp1252(sending_.FideIdText()), this);
    fideId_->setVisible(!national && !sending_.FideIdText().empty());
    layout->addWidget(fideId_);
    explanation_ = ReadOnlyText(this, FromCp1252(sending_.Explanation()).replace('\r', '\n'));
    explanation_->setVisible(national);
    layout->addWidget(explanation_);
    result_ = ReadOnlyText(this, Tr(ctx, "_ENVOI_STATIC_MAILER"));
    result_->setObjectName("resultText");
    layout->addWidget(result_);
    auto* buttons = new QDialogButtonBox(this);
    generate_ = buttons->addButton(Tr(ctx, "_ENVOI_GENERER"), QDialogButtonBox::ActionRole);
    send_ = buttons->addButton(Tr(ctx, "_ENVOI_MAILER"), QDialogButtonBox::ActionRole);
    cancel_ = buttons->addButton(Tr(ctx, "_CANCEL"), QDialogButtonBox::RejectRole);
    quit_ = buttons->addButton(Tr(ctx, "_QUITTER"), QDialogButtonBox::AcceptRole);
    quit_->setObjectName("quit");
    generate_->setObjectName("generate");
    send_->setObjectName("send");
    generate_->setDefault(true);
    layout->addWidget(buttons);
    connect(generate_, &QPushButton::clicked, this, &SendReportDialog::Generate);
    connect(send_, &QPushButton::clicked, this, &SendReportDialog::Send);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(quit_, &QPushButton::clicked, this, &QDialog::accept);
    connect(code_, &QLineEdit::textEdited, this, &SendReportDialog::CodeTyped);
    connect(first_, &QSpinBox::editingFinished, this, &SendReportDialog::SpanChanged);
    connect(last_, &QSpinBox::editingFinished, this, &SendReportDialog::SpanChanged);
    GuardCp1252Fields(ctx, *this);
    ShowState();
}

void SendReportDialog::ShowState() {
    using State = ReportSending::State;
    const State state = sending_.Stage();
    first_->setEnabled(sending_.SpanEditable() && state == State::Choosing);
    last_->setEnabled(sending_.SpanEditable() && state == State::Choosing);
    generate_->setVisible(state == State::Choosing);
    cancel_->setVisible(state != State::Sent);
    send_->setVisible(state == State::Ready);
    quit_->setVisible(state == State::Sent);
    result_->setVisible(state != State::Choosing);
    result_->setPlainText(FromCp1252(sending_.ResultText()));
    if (sending_.Kind() == ReportKind::National)
        explanation_->setPlainText(FromCp1252(sending_.Explanation()).replace('\r', '\n'));
}

void SendReportDialog::CodeTyped() {
    sending_.TypeCode(code_->text().toStdString());
    ShowState();
}

void SendReportDialog::SpanChanged() {
    if (!sending_.SpanEditable()) return;
    sending_.ChangeSpan(first_->value(), last_->value());
    fideId_->setText(FromCp1252(sending_.FideIdText()));
}

void SendReportDialog::Generate() {
    const auto email = FieldCp1252(ctx_, *email_);
    if (!email) return;
    sending_.email = *email;
    sending_.keepEmail = keepEmail_->isChecked();
    sending_.affiliatedOnly = affiliatedOnly_->isChecked();
    if (sending_.SpanEditable()) sending_.ChangeSpan(first_->value(), last_->value());
    sending_.Generate();
    code_->setText(QString::fromStdString(sending_.Code()));
    ShowState();
}

void SendReportDialog::Send() {
    TransferProgress progress(ctx_, this, Tr(ctx_, "_ENVOI_MAILER"));
    sending_.Send(progress.Settings());
    ShowState();
}

} // namespace kelo::gui
