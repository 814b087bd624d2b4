#include "ui/server_settings_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace santei::ui {
namespace {

enum EngineChoice { kServerEngine, kFolderEngine };

// The encryption modes of the server connection, with what each means.
struct TlsChoice {
    const char* mode;
    const char* caption;
};
constexpr TlsChoice kTlsChoices[] = {
    {"disable", "disable (暗号化しない)"},
    {"allow", "allow (サーバーが求めれば暗号化)"},
    {"prefer", "prefer (できれば暗号化)"},
    {"require", "require (必ず暗号化)"},
    {"verify-ca", "verify-ca (暗号化し、証明書を確かめる)"},
    {"verify-full", "verify-full (暗号化し、証明書とサーバー名を確かめる)"},
};

QString Item(const QStringList& items, int index) {
    return index < items.size() ? items[index] : QString();
}

}  // namespace

ServerSettingsForm::ServerSettingsForm(const DialogRequest& request, QWidget* parent)
    : QDialog(parent) {
    setObjectName("ServerSettingsForm");
    setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(this);

    message_ = new QLabel(request.text, this);
    message_->setObjectName("ServerMessage");
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setStyleSheet("color: #B00000; font-weight: bold;");
    message_->setVisible(!request.text.isEmpty());
    layout->addWidget(message_);

    engine_ = new QButtonGroup(this);
    auto* onServer = new QRadioButton("データベースサーバー (PostgreSQL) の登録簿を使う", this);
    onServer->setObjectName("ServerEngineRadio");
    auto* inFolder = new QRadioButton("データベースフォルダ (このパソコンまたは共有フォルダ) の登録簿を使う", this);
    inFolder->setObjectName("FolderEngineRadio");
    engine_->addButton(onServer, kServerEngine);
    engine_->addButton(inFolder, kFolderEngine);
    layout->addWidget(onServer);

    const QStringList& items = request.items;
    auto* fields = new QFormLayout;
    fields->setContentsMargins(24, 0, 0, 0);
    host_ = new QLineEdit(Item(items, kServerHostItem), this);
    host_->setObjectName("HostEdit");
    host_->setPlaceholderText("db.example.lan または 192.168.1.10");
    port_ = new QSpinBox(this);
    port_->setObjectName("PortEdit");
    port_->setRange(1, 65535);
    bool portOk = false;
    const int port = Item(items, kServerPortItem).toInt(&portOk);
    port_->setValue(portOk && port >= 1 && port <= 65535 ? port : 5432);
    database_ = new QLineEdit(Item(items, kServerDatabaseItem), this);
    database_->setObjectName("DatabaseEdit");
    user_ = new QLineEdit(Item(items, kServerUserItem), this);
    user_->setObjectName("UserEdit");
    tls_ = new QComboBox(this);
    tls_->setObjectName("TlsCombo");
    const QString tls = Item(items, kServerTlsItem);
    for (const TlsChoice& c : kTlsChoices) {
        tls_->addItem(c.caption, QString(c.mode));
        if (tls == c.mode) tls_->setCurrentIndex(tls_->count() - 1);
    }
    // A mode the program does not know stays visible, so the user sees what the settings said.
    if (tls_->findData(tls) < 0 && !tls.isEmpty()) {
        tls_->addItem(tls, tls);
        tls_->setCurrentIndex(tls_->count() - 1);
    } else if (tls.isEmpty()) {
        tls_->setCurrentIndex(tls_->findData(QString("prefer")));
    }
    fields->addRow("サーバー名", host_);
    fields->addRow("ポート番号", port_);
    fields->addRow("データベース名", database_);
    fields->addRow("ユーザー名", user_);
    fields->addRow("暗号化", tls_);
    // Never filled in: a password is not kept where a form could show it.
    password_ = new QLineEdit(this);
    password_->setObjectName("PasswordEdit");
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText("変えるときだけ入力");
    password_->setAttribute(Qt::WA_InputMethodEnabled, false);
    fields->addRow("パスワード", password_);
    layout->addLayout(fields);
    serverFields_ = {host_, port_, database_, user_, tls_, password_};

    auto* note = new QLabel("パスワードは保存しません。ここに入力するか、サーバーのパスワード"
                            "ファイル (~/.pgpass) から読むか、接続のときに問います。",
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(inFolder);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect_ = new QPushButton("接続", this);
    connect_->setObjectName("ConnectBtn");
    connect_->setDefault(true);
    auto* cancel = new QPushButton("ｷｬﾝｾﾙ", this);
    cancel->setObjectName("CancelBtn");
    buttons->addWidget(connect_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(connect_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const bool folder = Item(items, kServerEngineItem) == "SQLite";
    (folder ? inFolder : onServer)->setChecked(true);
    connect(engine_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) EngineChanged();
    });
    EngineChanged();
    setMinimumWidth(520);
}

void ServerSettingsForm::EngineChanged() {
    const bool server = engine_->checkedId() == kServerEngine;
    for (QWidget* w : serverFields_) w->setEnabled(server);
    connect_->setText(server ? "接続" : "フォルダを選ぶ");
}

QStringList ServerSettingsForm::values() const {
    QStringList v;
    v << (engine_->checkedId() == kServerEngine ? "PostgreSQL" : "SQLite") << host_->text().trimmed()
      << QString::number(port_->value()) << database_->text().trimmed() << user_->text().trimmed()
      << tls_->currentData().toString() << password_->text();
    return v;
}

}  // namespace santei::ui
