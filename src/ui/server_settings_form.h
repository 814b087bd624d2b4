#pragma once
// The form where the user corrects where the shared register lives: the
// database server's name, port, database, user and encryption, or the
// database folder instead. It opens with why the last connection failed, and
// keeps everything typed. A password typed here goes to the server named
// in the form only, and only for this run: it is never stored.
#include <QDialog>
#include <QStringList>

#include "ui/dialog_seam.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace santei::ui {

// The settings travel through the dialog seam as the request's and the
// answer's items, in this order.
enum ServerSettingsItem {
    kServerEngineItem,  // "PostgreSQL" or "SQLite" (the database folder)
    kServerHostItem,
    kServerPortItem,
    kServerDatabaseItem,
    kServerUserItem,
    kServerTlsItem,
    kServerPasswordItem,  // answer only: what was typed in the password field
    kServerItemCount
};

class ServerSettingsForm : public QDialog {
    Q_OBJECT
public:
    ServerSettingsForm(const DialogRequest& request, QWidget* parent);
    // The settings as the form holds them, in ServerSettingsItem order.
    QStringList values() const;

private:
    void EngineChanged();

    QLabel* message_;
    QButtonGroup* engine_;
    QLineEdit* host_;
    QSpinBox* port_;
    QLineEdit* database_;
    QLineEdit* user_;
    QComboBox* tls_;
    QLineEdit* password_;
    QPushButton* connect_;
    QList<QWidget*> serverFields_;
};

}  // namespace santei::ui
